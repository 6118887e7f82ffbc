#pragma once
// zendrilo-calc --dxf: one DXF plan of the grid per calculated row, in a
// folder, named as the row's report, with its title block and the rods of
// its safety study's columns. An existing plan is replaced only
// when asked; the row's message says why none was written.

#include "DesignRow.h"

#include "NumberText.h"

#include <QString>

#include <string>

namespace calc {

class BatchPlans {
public:
    BatchPlans(QString folder, bool replace, QString programVersion, core::NumberFormat format);

    // The message for the row's error column, empty when the plan was
    // written. `name` is the file's name without its extension.
    std::string Write(const QString& name, const DesignRow& row, const RowOutcome& outcome);

private:
    QString folder_;
    bool replace_;
    QString programVersion_;
    core::NumberFormat format_;
    QString today_;
};

}  // namespace calc
