#pragma once
// "Verificación de seguridad": the safety study of the design on its own
// (Análisis → Verificación de seguridad…). The values are the design's:
// they are kept with it when the dialog closes, and saved in its file; the
// figures need a current calculation.

#include "Safety/SafetyPanel.h"

#include <QDialog>

#include <optional>

class QPushButton;

class SafetyStudyDialog : public QDialog {
    Q_OBJECT

public:
    SafetyStudyDialog(const SafetyPanel::Texts& texts, std::optional<core::SafetyDesign> design,
                      const core::NumberFormat& format, QWidget* parent);

    // The values as they stand now, to keep with the design.
    SafetyPanel::Texts Texts() const { return grpSeguridad->EntryTexts(); }

    SafetyPanel* grpSeguridad = nullptr;
    QPushButton* btnCerrar = nullptr;
};
