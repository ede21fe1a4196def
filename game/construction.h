// A new hole's construction, its whole life: started on a plot for a price, dug while its builder sits there, finished or undone.
#pragma once

#include "game/world.h"

// The plot is under construction from now on; its price leaves the store and the next hole costs
// a third more, at most 49 carrots.
void StartConstruction(Hole& plot);

// One frame of digging by the builder seated at the plot: the sooner with a better build skill.
void AdvanceConstruction(Hole& plot);

// A plot whose digging has passed the end is a built hole, its progress back to 0.
void FinishConstruction(Hole& plot);

// The builder is lost: the plot is empty again, its progress gone; the price paid is not refunded.
void AbandonConstruction(Hole& plot);
