#include "DesignSession.h"

#include "DesignEntry.h"
#include "Errors.h"
#include "LayoutFigures.h"

#include <exception>

namespace core {

namespace {

// The calculation's view of the session: it reads the input texts and
// writes the results into the session.
class SessionTexts : public DesignTexts {
public:
    SessionTexts(const DesignInputTexts& inputs, std::array<std::optional<std::string>, 4>& written)
        : inputs_(inputs), written_(written)
    {
    }

    std::string Text(DesignField field) const override
    {
        const std::optional<InputField> input = InputFieldOf(field);
        return input ? inputs_[*input] : std::string();
    }

    void SetText(DesignField field, const std::string& text) override
    {
        for (std::size_t i = 0; i < kResultFields.size(); ++i) {
            if (kResultFields[i].id == field)
                written_[i] = text;
        }
    }

private:
    const DesignInputTexts& inputs_;
    std::array<std::optional<std::string>, 4>& written_;
};

}  // namespace

DesignSession::DesignSession(NumberFormat format)
    : format_(std::move(format)), shownLayers_(ShownLayerCount(0))
{
    texts_[InputField::Profundidad] = kStartDepthText;
    texts_[InputField::Dosis] = kStartDoseText;
}

bool DesignSession::TypeLayerCountKey(char32_t key)
{
    const std::optional<std::int32_t> count = LayerCountOfKey(key);
    if (count)
        state_.NEstratos = *count;
    return count.has_value();
}

void DesignSession::ShowLayerRows() { shownLayers_ = ShownLayerCount(state_.NEstratos); }

bool DesignSession::Shown(InputField field) const { return FieldShown(field, shownLayers_); }

void DesignSession::LeaveField(InputField field)
{
    const int layer = FieldInfo(field).tag;
    if (IsRhoField(field))
        StoreResistivity(state_, layer, texts_[field], format_);
    else if (IsThicknessField(field))
        StoreThickness(state_, layer, texts_[field], format_);
}

bool DesignSession::MissingValues() const
{
    for (const InputFieldInfo& field : kInputFields) {
        if (Shown(field.id) && texts_[field.id].empty() && !(layout_ && IsGridField(field.id)))
            return true;
    }
    return false;
}

void DesignSession::Open(const DesignDocument& design)
{
    state_ = DesignState{};
    texts_ = design.texts;
    layout_ = design.layout;
    layoutSource_ = design.layout ? design.layoutSource : std::nullopt;
    state_.NEstratos = design.shownLayers;
    ShowLayerRows();
    for (const InputFieldInfo& field : kInputFields) {
        try {
            LeaveField(field.id);
        } catch (const std::exception&) {
        }
    }
}

void DesignSession::UseSoilModel(const LayeredSoil& model)
{
    const SoilModelTexts texts = ModelTexts(model, format_);
    texts_[InputField::NEstratos] = texts.count;
    state_.NEstratos = static_cast<std::int32_t>(model.rho.size());
    ShowLayerRows();
    for (std::size_t i = 0; i < texts.rho.size(); ++i) {
        const InputField field = RhoField(static_cast<int>(i + 1));
        texts_[field] = texts.rho[i];
        LeaveField(field);
    }
    for (std::size_t i = 0; i < texts.thickness.size(); ++i) {
        const InputField field = ThicknessField(static_cast<int>(i + 1));
        texts_[field] = texts.thickness[i];
        LeaveField(field);
    }
}

CalculationValues DesignSession::Calculate()
{
    written_ = {};
    SessionTexts texts(texts_, written_);
    if (!layout_)
        return CalcularMalla(state_, texts, format_);
    const LayoutFigures f = MeasureLayout(*layout_);
    if (!(f.area > 0))
        throw Exception("El trazado no encierra ningún área: sus conductores deben cerrar un contorno.");
    return CalcularMallaTrazado(state_, texts, {f.area, f.conductorLength, f.extentX, f.extentY, GridDepth(*layout_)},
                                format_);
}

DesignSnapshot DesignSession::Snapshot(const CalculationValues& values) const
{
    DesignSnapshot s;
    s.inputs = texts_;
    s.format = format_;
    s.state = state_;
    s.values = values;
    s.layout = layout_;
    s.results = {written_[0].value_or(""), written_[1].value_or(""), written_[2].value_or(""),
                 written_[3].value_or("")};
    SummarizeForReport(s);
    return s;
}

}  // namespace core
