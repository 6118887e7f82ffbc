// Entering a row's design into the window's fields and pressing "Calcular".
#include "DesignRow.h"

#include "DesignEntry.h"
#include "DesignSession.h"
#include "Errors.h"

#include <exception>
#include <iterator>
#include <string>

namespace calc {

namespace {

// Enters the design as a user would and presses "Calcular"; the text of the
// first box that would appear goes to the outcome.
void enterAndCalculate(const DesignRow& row, RowOutcome& outcome, const core::NumberFormat& format,
                       const std::optional<core::GridLayout>& layout)
{
    core::DesignSession session(format);
    session.SetLayout(layout);
    // A missing column leaves the field's start text.
    const auto paste = [&](Column c) {
        const auto field = static_cast<core::InputField>(c);
        session.SetText(field, std::string(EnteredText(row, c)));
        return field;
    };

    paste(Column::Profundidad);
    paste(Column::Largo);
    paste(Column::ConductoresLargo);
    paste(Column::Ancho);
    paste(Column::ConductoresAncho);

    // The count field's filter lets one digit from 2 to 4 through; typing it
    // moves on and lays out that many rows.
    const std::string& count = session.Text(paste(Column::Estratos));
    if (!count.empty()) {
        if (count.size() != 1 || !session.TypeLayerCountKey(static_cast<unsigned char>(count[0]))) {
            outcome.error = core::kLayerCountMessage;
            return;
        }
        session.ShowLayerRows();
    }

    // Only the rows shown are pasted into, each field left in turn.
    for (int layer = 1; layer <= core::kMaxLayers; ++layer) {
        if (session.Shown(core::RhoField(layer)))
            session.LeaveField(paste(RhoColumn(layer)));
    }
    for (int layer = 1; layer < core::kMaxLayers; ++layer) {
        if (session.Shown(core::ThicknessField(layer)))
            session.LeaveField(paste(ThicknessColumn(layer)));
    }
    paste(Column::Dosis);

    if (session.MissingValues()) {
        outcome.error = core::kMissingValuesMessage;
        return;
    }
    // What the calculation wrote stays written when it fails.
    struct KeepResults {
        const core::DesignSession& session;
        RowOutcome& outcome;
        ~KeepResults()
        {
            std::string* texts[] = {&outcome.bolsas, &outcome.rhoEq, &outcome.rhoEqFactor, &outcome.resistencia};
            for (std::size_t i = 0; i < std::size(texts); ++i)
                *texts[i] = session.WrittenResults()[i].value_or("");
            outcome.state = session.State();
        }
    } keep{session, outcome};
    outcome.values = session.Calculate();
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

void CalculateDesign(const DesignRow& row, RowOutcome& outcome, const core::NumberFormat& format,
                     const std::optional<core::GridLayout>& layout)
{
    outcome.Clear();
    outcome.layout = layout;
    try {
        enterAndCalculate(row, outcome, format, layout);
    } catch (const std::exception& error) {
        // The error box of the window, with its full stop.
        outcome.error = core::ErrorBoxText(error.what());
    }
}

}  // namespace calc
