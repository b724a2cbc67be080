/*
 * Maps the kind of a form item to a member of the flat record and writes that record as JSON. The
 * two switches have no kind in common, so an item has one target at most: kind 7 gives Address
 * from the first, kind 16 gives DepartmentId from the second. saveBody() ignores kinds and walks
 * the declared fields.
 */
#include "app/profile/model/field/TraineeModelEntity.h"

// The pointer leads into this record, so it must not outlive it, and it is null for a kind without
// a text member.
TraineeModelEntity::Text* TraineeModelEntity::textMemberFor(std::int64_t kind) {
    switch (kind) {
    case 1: return &Mobile;
    case 2: return &Tel;
    case 3: return &QQ;
    case 7: return &Address;
    case 8: return &ZipCode;
    case 9: return &CensusRegister;
    case 10: return &Nation;
    case 12: return &BirthDate;
    case 13: return &Gender;
    case 14: return &HunyinStatus;
    case 17: return &TechnicalTitle;
    case 18: return &Major;
    case 19: return &GraduateSchool;
    case 20: return &GraduateTime;
    case 21: return &JoinPartyDate;
    case 22: return &Section;
    case 25: return &ProfessionalTitle;
    case 27: return &RealName;
    default: return nullptr;
    }
}

TraineeModelEntity::Number* TraineeModelEntity::idMemberFor(std::int64_t kind) {
    switch (kind) {
    case 11: return &MaritalStatus;
    case 15: return &Education;
    case 16: return &DepartmentId;
    case 23: return &PersonIdentity;
    case 24: return &ProfessionalLevel;
    default: return nullptr;
    }
}

pf::Value TraineeModelEntity::saveBody() const {
    pf::ValueObject body;
    // Only this class's own members: the entity bases' bookkeeping is no part of the record.
    for (const auto& field : staticClass().ownFields()) {
        auto value = field.get(*this);
        const pf::Value* plain = value ? value->value() : nullptr;
        // An unset member still gets its key, with null as the value.
        if (!plain) body.set(field.name, pf::Value());
        else if (field.name == "IsMovingPartier") body.set(field.name, pf::Value(plain->toBool()));
        else body.set(field.name, *plain);
    }
    return pf::Value(body);
}

PF_DEFINE_CLASS(TraineeModelEntity)
