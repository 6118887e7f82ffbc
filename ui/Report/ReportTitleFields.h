#pragma once
// The report's title block as the dialog shows it: project, client,
// location, author and date, each cut where the engineer sees the cut. The
// texts last typed on this machine are kept between runs.

#include "DesignDocument.h"
#include "TitleFields.h"

class QFormLayout;
class QLineEdit;
class QWidget;

class ReportTitleFields {
public:
    QLineEdit* edtProyecto = nullptr;
    QLineEdit* edtCliente = nullptr;
    QLineEdit* edtUbicacion = nullptr;
    QLineEdit* edtElaboradoPor = nullptr;
    QLineEdit* edtRevisadoPor = nullptr;
    QLineEdit* edtAprobadoPor = nullptr;
    QLineEdit* edtRevision = nullptr;
    QLineEdit* edtFecha = nullptr;

    // The title block last typed on this machine.
    static core::DesignTitleBlock KeptTitle();

protected:
    // The fields, as rows of `form`; the date is today's.
    void CreateTitleFields(QWidget* parent, QFormLayout* form);
    void ShowTitle(const core::DesignTitleBlock& title);
    core::DesignTitleBlock Title() const;
    void KeepTitle() const;
    QLineEdit* TitleEdit(core::TitleField field) const;

private:
    QLineEdit*& titleEdit(core::TitleField field);
};
