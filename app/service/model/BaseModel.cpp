/*
 * Ties a request model to its answers by class name and passes the waiting tip on with the first
 * observer as fallback.
 */
#include "app/service/model/BaseModel.h"

#include "app/service/model/ModelSupport.h"

BaseModel::BaseModel() {
    registerHandler(&BaseModel::onApiRoutine);
}

void BaseModel::unload() {
    entityClassLevel1 = {};
    pf::fw::Model::unload();
}

bool BaseModel::isOwnRoutine(const ApiRoutine& routine) const {
    // An unset name owns no routine, so after unload this refuses every report.
    return entityClassLevel1 && routine.resClassName == entityClassLevel1;
}

void BaseModel::showAPIWaiting(pf::ui::View* view) { showModelWaiting(view, firstObserver()); }

void BaseModel::dissmissAPIWaiting(pf::ui::View* view) { dismissModelWaiting(view, firstObserver()); }
