#include "Report/ReportTitleFields.h"

#include "common/Utf8Text.h"
#include "common/ZendriloSettings.h"
#include "ReportDate.h"
#include "ReportInput.h"

#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

core::DesignTitleBlock ReportTitleFields::KeptTitle()
{
    QSettings kept = ZendriloSettings();
    core::DesignTitleBlock title;
    for (const core::TitleFieldInfo& field : core::kTitleFields)
        title[field.id] = kept.value(Utf8Text(field.setting)).toString().toStdString();
    return title;
}

void ReportTitleFields::CreateTitleFields(QWidget* parent, QFormLayout* form)
{
    const auto field = [&](QLineEdit*& edit, std::string_view name, const QString& label, const QString& text) {
        edit = new QLineEdit(parent);
        edit->setObjectName(Utf8Text(name));
        // Longer texts are cut here, where the engineer sees the cut.
        edit->setMaxLength(kTitleFieldMaxLength);
        edit->setText(text);
        edit->setAccessibleName(label);
        auto* caption = new QLabel(label + QStringLiteral(":"), parent);
        caption->setBuddy(edit);
        form->addRow(caption, edit);
    };
    // The date beside its author; those who review and approve after them.
    for (const core::TitleFieldInfo& title : core::kTitleFields) {
        field(titleEdit(title.id), title.control, Utf8Text(title.label), {});
        if (title.id == core::TitleField::ElaboradoPor)
            field(edtFecha, "edtFecha", QStringLiteral("Fecha"), ReportDate(QLocale(), QDate::currentDate()));
    }
    edtRevision->setPlaceholderText(QStringLiteral("número y descripción, p. ej. B: emitido para construcción"));
}

QLineEdit*& ReportTitleFields::titleEdit(core::TitleField field)
{
    switch (field) {
        case core::TitleField::Proyecto: return edtProyecto;
        case core::TitleField::Cliente: return edtCliente;
        case core::TitleField::Ubicacion: return edtUbicacion;
        case core::TitleField::ElaboradoPor: return edtElaboradoPor;
        case core::TitleField::RevisadoPor: return edtRevisadoPor;
        case core::TitleField::AprobadoPor: return edtAprobadoPor;
        case core::TitleField::Revision: break;
    }
    return edtRevision;
}

QLineEdit* ReportTitleFields::TitleEdit(core::TitleField field) const
{
    return const_cast<ReportTitleFields*>(this)->titleEdit(field);
}

void ReportTitleFields::ShowTitle(const core::DesignTitleBlock& title)
{
    for (const core::TitleFieldInfo& field : core::kTitleFields)
        TitleEdit(field.id)->setText(QString::fromStdString(title[field.id]));
}

core::DesignTitleBlock ReportTitleFields::Title() const
{
    core::DesignTitleBlock title;
    for (const core::TitleFieldInfo& field : core::kTitleFields)
        title[field.id] = TitleEdit(field.id)->text().toStdString();
    return title;
}

void ReportTitleFields::KeepTitle() const
{
    QSettings kept = ZendriloSettings();
    for (const core::TitleFieldInfo& field : core::kTitleFields)
        kept.setValue(Utf8Text(field.setting), TitleEdit(field.id)->text());
}
