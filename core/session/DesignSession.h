#pragma once
// A design entered as the design window enters it: the input fields' texts
// as typed, what leaving a layer field stores, the layer rows shown, and
// "Calcular" over them. The window's handlers call it, and opening a file,
// using a soil model and each row of zendrilo-calc go through it, so the
// rules live here once.

#include "Calculation.h"
#include "DesignDocument.h"
#include "DesignSnapshot.h"
#include "DesignState.h"
#include "GridLayout.h"
#include "NumberText.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace core {

class DesignSession {
public:
    // A fresh window: every field empty but the depth and the dose, which
    // hold their start texts; the rows of two layers shown.
    explicit DesignSession(NumberFormat format);

    const NumberFormat& Format() const { return format_; }
    // Texts are read, and results written, in `format` from now on.
    void SetFormat(NumberFormat format) { format_ = std::move(format); }
    const std::string& Text(InputField field) const { return texts_[field]; }
    const DesignInputTexts& Texts() const { return texts_; }
    void SetText(InputField field, std::string text) { texts_[field] = std::move(text); }

    // The count field's key: a digit from 2 to 4 sets the layer count (the
    // rows follow when they are shown); any other key sets nothing.
    bool TypeLayerCountKey(char32_t key);
    // The rows of the layer count set so far (two until one is set).
    void ShowLayerRows();
    std::int32_t ShownLayers() const { return shownLayers_; }
    bool Shown(InputField field) const;

    // A field's exit rule: a resistivity or thickness field that holds text
    // stores its value; a text that is no number raises the conversion's
    // error and stores nothing.
    void LeaveField(InputField field);

    // True when a shown input field is empty; a text of spaces is not empty.
    // With a layout, the rectangle's fields and the depth are not needed.
    bool MissingValues() const;

    // The grid's own layout in place of the rectangle of the fields, or none.
    // The grid's own layout in place of the rectangle of the fields, or
    // none; and where it came from.
    void SetLayout(std::optional<GridLayout> layout, std::optional<LayoutSource> source = std::nullopt)
    {
        layoutSource_ = layout ? std::move(source) : std::nullopt;
        layout_ = std::move(layout);
    }
    const std::optional<GridLayout>& Layout() const { return layout_; }
    const std::optional<LayoutSource>& LayoutSourceOf() const { return layoutSource_; }

    // Puts a saved design into the fields as opening its file does: the
    // texts, the rows it showed, and what leaving each layer field stores (a
    // text that would have been refused stays unstored, as it was then).
    void Open(const DesignDocument& design);
    // A soil model's texts as a user would type them: the count, its rows
    // shown, then each resistivity and thickness, each field left.
    void UseSoilModel(const LayeredSoil& model);

    // "Calcular" without the empty-field check; over the layout when there
    // is one. The result texts are
    // written as each step ends; on an error those already written stay
    // written and the error is raised.
    CalculationValues Calculate();
    // The result texts the last calculation wrote, by kResultFields' order;
    // a field it did not reach holds nothing.
    const std::array<std::optional<std::string>, 4>& WrittenResults() const { return written_; }

    const DesignState& State() const { return state_; }

    // The calculated design as a report shows it, after Calculate returned
    // `values`.
    DesignSnapshot Snapshot(const CalculationValues& values) const;

private:
    NumberFormat format_;
    DesignInputTexts texts_;
    DesignState state_;
    std::int32_t shownLayers_;
    std::array<std::optional<std::string>, 4> written_;
    std::optional<GridLayout> layout_;
    std::optional<LayoutSource> layoutSource_;
};

}  // namespace core
