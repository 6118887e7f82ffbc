/*
 * Feeds calculation code without a window. One Design row holds field texts and resistivities;
 * TextsOf turns the texts into a map served through core::DesignTexts, and StateOf copies the
 * resistivities into a core::DesignState. Calling both on the same row gives texts and state that
 * agree.
 */
#pragma once
// The design window's texts without the window: a map from field to text.

#include "Calculation.h"

#include <map>
#include <string>

class FakeDesignTexts : public core::DesignTexts {
public:
    std::string Text(core::DesignField field) const override
    {
        // Looked up with find because the method is const; a field without an entry reads as empty
        // text.
        const auto it = texts.find(field);
        return it == texts.end() ? std::string() : it->second;
    }
    void SetText(core::DesignField field, const std::string& text) override { texts[field] = text; }

    std::map<core::DesignField, std::string> texts;
};

struct Design {
    const char* nEstratos;
    const char* largo;
    const char* ancho;
    const char* profundidad;
    const char* nConductorAncho;
    const char* nConductorLargo;
    const char* espesor1;
    const char* espesor2;
    const char* espesor3;
    double rho[4];
    const char* dosis;
};

inline FakeDesignTexts TextsOf(const Design& d)
{
    FakeDesignTexts t;
    // Each pointer becomes a std::string, so none may be null; an unused thickness is "".
    t.texts = {{core::DesignField::NEstratos, d.nEstratos},
               {core::DesignField::Largo, d.largo},
               {core::DesignField::Ancho, d.ancho},
               {core::DesignField::Profundidad, d.profundidad},
               {core::DesignField::NConductorAncho, d.nConductorAncho},
               {core::DesignField::NConductorLargo, d.nConductorLargo},
               {core::DesignField::Espesor1, d.espesor1},
               {core::DesignField::Espesor2, d.espesor2},
               {core::DesignField::Espesor3, d.espesor3},
               {core::DesignField::Dosis, d.dosis}};
    return t;
}

inline core::DesignState StateOf(const Design& d)
{
    core::DesignState s;
    // Rho is filled from index 1: in kExampleA rho[0] = 100 goes to Rho[1], and Rho[0] keeps its
    // initial value.
    for (int i = 0; i < 4; ++i)
        s.Rho[i + 1] = d.rho[i];
    return s;
}

// Worked examples, decimal symbol ",".
inline const Design kExampleA{"2", "20", "10", "0,6", "5", "9", "2", "", "", {100, 300, 0, 0}, "14"};
// Three layers take two thicknesses, so espesor3 is empty and the fourth resistivity 0.
inline const Design kExampleB{"3", "30", "20", "0,6", "4", "6", "1,5", "4", "", {50, 200, 1000, 0}, "28"};
inline const Design kExampleC{"4", "50", "30", "0,6", "6", "11", "0,5", "2", "6", {800, 250, 1500, 3000}, "7"};
inline const Design kExampleD{"2", "20", "10", "0,6", "5", "9", "2", "", "", {100, 100, 0, 0}, "7"};
