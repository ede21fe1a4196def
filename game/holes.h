// The seven holes on screen: their buttons, rabbit counts, breeding and construction.
#pragma once

int EstimateHoleRabbits(int index);  // inside plus those out that will come back (no bait, not caught)
int EstimateTotalRabbits();          // over the seven holes; the game is over below 1
bool CanProcreate(int index);        // built, 2 inside, room left, carrots for it
void ManageHoleGraph(int index);     // that hole's buttons, the seven markers and (index 0) the blink
void ManageHolesEvnt(int clicked);   // finished constructions, breeding clicks, selection markers
void ManageHolesSct(int hovered);    // the breeding cursor picture over a breed button able to breed
