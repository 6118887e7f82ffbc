#pragma once
// The unit costs the window keeps in its settings: the last the engineer
// accepted, which a design without prices of its own is costed with.

#include "UnitCosts.h"

core::UnitCosts WindowCosts();
void KeepWindowCosts(const core::UnitCosts& costs);
