// Entering a row's design into the window's fields and pressing "Calcular".
#include "DesignRow.h"

#include "Calculation.h"
#include "DesignEntry.h"
#include "Errors.h"

#include <exception>
#include <optional>
#include <span>

namespace calc {

namespace {

// The design window's input fields after entry, as the calculation reads them.
class EnteredTexts : public core::DesignTexts {
public:
    explicit EnteredTexts(RowOutcome& outcome) : outcome_(outcome) {}

    std::string Text(core::DesignField field) const override
    {
        return std::string(inputs_[static_cast<std::size_t>(field)]);
    }

    void SetText(core::DesignField field, const std::string& text) override
    {
        switch (field) {
            case core::DesignField::Bolsas: outcome_.bolsas = text; break;
            case core::DesignField::RhoEq: outcome_.rhoEq = text; break;
            case core::DesignField::RhoEqFactorR: outcome_.rhoEqFactor = text; break;
            case core::DesignField::ResistenciaMalla: outcome_.resistencia = text; break;
            default: break;  // the calculation writes only the results
        }
    }

    void Enter(core::DesignField field, std::string_view text) { inputs_[static_cast<std::size_t>(field)] = text; }

private:
    std::array<std::string_view, static_cast<std::size_t>(core::DesignField::ResistenciaMalla) + 1> inputs_{};
    RowOutcome& outcome_;
};

// The field the calculation reads for a column; the resistivities reach it
// only as the values their fields stored when left.
std::optional<core::DesignField> fieldOf(Column column)
{
    switch (column) {
        case Column::Profundidad: return core::DesignField::Profundidad;
        case Column::Largo: return core::DesignField::Largo;
        case Column::ConductoresLargo: return core::DesignField::NConductorLargo;
        case Column::Ancho: return core::DesignField::Ancho;
        case Column::ConductoresAncho: return core::DesignField::NConductorAncho;
        case Column::Estratos: return core::DesignField::NEstratos;
        case Column::Espesor1: return core::DesignField::Espesor1;
        case Column::Espesor2: return core::DesignField::Espesor2;
        case Column::Espesor3: return core::DesignField::Espesor3;
        case Column::Dosis: return core::DesignField::Dosis;
        default: return std::nullopt;
    }
}

// Enters the design as a user would and presses "Calcular"; returns the text
// of the first box that would appear, or nothing.
void enterAndCalculate(const DesignRow& row, EnteredTexts& texts, RowOutcome& outcome,
                       const core::NumberFormat& format)
{
    // The design state of a fresh window, kept in the outcome for the report.
    core::DesignState& state = outcome.state;
    state = {};
    // At most every input field is pasted; a fixed array keeps a row free
    // of allocations.
    std::array<core::EntryField, kColumnCount> entered{};
    std::size_t enteredCount = 0;
    // Every pasted field is visible, so an empty one stops "Calcular".
    const auto paste = [&](Column c) {
        const std::string_view text = EnteredText(row, c);
        entered[enteredCount++] = {0, true, text.empty()};
        if (const std::optional<core::DesignField> field = fieldOf(c))
            texts.Enter(*field, text);
        return text;
    };

    paste(Column::Profundidad);
    paste(Column::Largo);
    paste(Column::ConductoresLargo);
    paste(Column::Ancho);
    paste(Column::ConductoresAncho);

    // The count field's filter lets one digit from 2 to 4 through; typing it
    // lays out that many rows.
    const std::string_view count = paste(Column::Estratos);
    if (!count.empty()) {
        const std::optional<std::int32_t> typed =
            count.size() == 1 ? core::LayerCountOfKey(static_cast<unsigned char>(count[0])) : std::nullopt;
        if (!typed) {
            outcome.error = core::kLayerCountMessage;
            return;
        }
        state.NEstratos = *typed;
    }
    const std::int32_t layers = core::ShownLayerCount(state.NEstratos);

    for (int layer = 1; core::ResistivityRowShown(layer, layers); ++layer)
        core::StoreResistivity(state, layer, paste(RhoColumn(layer)), format);
    for (int layer = 1; core::ThicknessRowShown(layer, layers); ++layer)
        core::StoreThickness(state, layer, paste(ThicknessColumn(layer)), format);
    paste(Column::Dosis);

    if (core::CamposVacios(std::span(entered.data(), enteredCount))) {
        outcome.error = core::kMissingValuesMessage;
        return;
    }
    outcome.values = core::CalcularMalla(state, texts, format);
    outcome.calculated = true;
}

}  // namespace

std::string_view EnteredText(const DesignRow& row, Column c)
{
    if (!row.given[static_cast<std::size_t>(c)]) {
        if (c == Column::Profundidad)
            return core::kStartDepthText;
        if (c == Column::Dosis)
            return core::kStartDoseText;
    }
    return row[c];
}

void CalculateDesign(const DesignRow& row, RowOutcome& outcome, const core::NumberFormat& format)
{
    outcome.Clear();
    EnteredTexts texts(outcome);
    try {
        enterAndCalculate(row, texts, outcome, format);
    } catch (const std::exception& error) {
        // The error box of the window, with its full stop.
        outcome.error = core::ErrorBoxText(error.what());
    }
}

}  // namespace calc
