#pragma once
// The flat record both personal-data saves post: every item the server may ask for, filled from
// the forms by the item's kind. Members never set stay absent and go out as null.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ZTDataEntity.h"
#include "platform/foundation/Value.h"

class TraineeModelEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(TraineeModelEntity, PrjDataEntity)
public:
    using Text = std::optional<std::string>;
    using Number = std::optional<std::int64_t>;

    Text Mobile, Tel, QQ, Address, CensusRegister, Nation, ZipCode, BirthDate, Gender, HunyinStatus,
        TechnicalTitle, Major, GraduateSchool, GraduateTime, JoinPartyDate, Section, ProfessionalTitle, RealName,
        Province, City, District;
    Number MaritalStatus, Education, DepartmentId, PersonIdentity, ProfessionalLevel;
    // Truth value: "是" was chosen.
    Number IsMovingPartier;
    PF_FIELDS(Mobile, Tel, QQ, Address, CensusRegister, Nation, ZipCode, BirthDate, Gender, HunyinStatus,
              TechnicalTitle, Major, GraduateSchool, GraduateTime, JoinPartyDate, Section, ProfessionalTitle,
              RealName, Province, City, District, MaritalStatus, Education, DepartmentId, PersonIdentity,
              ProfessionalLevel, IsMovingPartier)

    // The text member an item kind fills with its stored text (1-3, 7-10, 12-14, 17-22, 25, 27);
    // nothing for the area, the picked numbers and kinds that fill no member.
    Text* textMemberFor(std::int64_t kind);
    // The member a picked option's or department's id goes into (11, 15, 16, 23, 24).
    Number* idMemberFor(std::int64_t kind);

    // The save body: all 27 members by name, texts as strings, numbers as integers,
    // IsMovingPartier as true or false, an absent value as null.
    pf::Value saveBody() const;
};
PF_REGISTER_CLASS(TraineeModelEntity)
