#include "DesignRow.h"

#include "core/Calculation.h"
#include "core/DesignEntry.h"
#include "core/Errors.h"

#include <exception>
#include <optional>
#include <span>

namespace calc {

namespace {

struct ColumnInfo {
    std::string_view name;
    bool required;
};

constexpr ColumnInfo kColumns[kColumnCount] = {
    {"profundidad", false},
    {"largo", true},
    {"conductores_largo", true},
    {"ancho", true},
    {"conductores_ancho", true},
    {"estratos", true},
    {"rho1", true},
    {"rho2", true},
    {"rho3", false},
    {"rho4", false},
    {"espesor1", true},
    {"espesor2", false},
    {"espesor3", false},
    {"dosis", false},
    {"proyecto", false},
    {"cliente", false},
    {"ubicacion", false},
    {"elaborado_por", false},
    {"fecha", false},
    {"corriente_malla", false},
    {"tiempo_despeje", false},
    {"rho_superficial", false},
    {"espesor_superficial", false},
    {"peso", false},
    {"diametro_conductor", false},
};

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

Column rhoColumn(int layer) { return static_cast<Column>(static_cast<int>(Column::Rho1) + layer - 1); }
Column thicknessColumn(int layer) { return static_cast<Column>(static_cast<int>(Column::Espesor1) + layer - 1); }

// The text a column puts in its field: a missing column leaves the
// field's start text.
std::string_view enteredText(const DesignRow& row, Column c)
{
    if (!row.given[static_cast<std::size_t>(c)]) {
        if (c == Column::Profundidad)
            return core::kStartDepthText;
        if (c == Column::Dosis)
            return core::kStartDoseText;
    }
    return row[c];
}

// Enters the design as a user would and presses "Calcular"; returns the text
// of the first box that would appear, or nothing.
void enterAndCalculate(const DesignRow& row, EnteredTexts& texts, RowOutcome& outcome)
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
        const std::string_view text = enteredText(row, c);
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
        core::StoreResistivity(state, layer, paste(rhoColumn(layer)));
    for (int layer = 1; core::ThicknessRowShown(layer, layers); ++layer)
        core::StoreThickness(state, layer, paste(thicknessColumn(layer)));
    paste(Column::Dosis);

    if (core::CamposVacios(std::span(entered.data(), enteredCount))) {
        outcome.error = core::kMissingValuesMessage;
        return;
    }
    outcome.values = core::CalcularMalla(state, texts);
    outcome.calculated = true;
}

}  // namespace

std::string_view ColumnName(Column column) { return kColumns[static_cast<std::size_t>(column)].name; }
bool ColumnRequired(Column column) { return kColumns[static_cast<std::size_t>(column)].required; }

void RowOutcome::Clear()
{
    calculated = false;
    bolsas.clear();
    rhoEq.clear();
    rhoEqFactor.clear();
    resistencia.clear();
    error.clear();
}

core::DesignSnapshot SnapshotOf(const DesignRow& row, const RowOutcome& outcome)
{
    const auto text = [&](Column c) { return std::string(enteredText(row, c)); };
    core::DesignSnapshot s;
    s.inputs.nEstratos = text(Column::Estratos);
    s.inputs.profundidad = text(Column::Profundidad);
    s.inputs.largo = text(Column::Largo);
    s.inputs.nConductorLargo = text(Column::ConductoresLargo);
    s.inputs.ancho = text(Column::Ancho);
    s.inputs.nConductorAncho = text(Column::ConductoresAncho);
    for (int layer = 1; layer <= core::kMaxLayers; ++layer)
        s.inputs.rho[static_cast<std::size_t>(layer - 1)] = text(rhoColumn(layer));
    for (int layer = 1; layer < core::kMaxLayers; ++layer)
        s.inputs.espesor[static_cast<std::size_t>(layer - 1)] = text(thicknessColumn(layer));
    s.inputs.dosis = text(Column::Dosis);
    s.state = outcome.state;
    s.values = outcome.values;
    s.results = {outcome.bolsas, outcome.rhoEq, outcome.rhoEqFactor, outcome.resistencia};
    core::SummarizeForReport(s);
    return s;
}

void CalculateDesign(const DesignRow& row, RowOutcome& outcome)
{
    outcome.Clear();
    EnteredTexts texts(outcome);
    try {
        enterAndCalculate(row, texts, outcome);
    } catch (const std::exception& error) {
        // The error box of the window, with its full stop.
        outcome.error = core::ErrorBoxText(error.what());
    }
}

}  // namespace calc
