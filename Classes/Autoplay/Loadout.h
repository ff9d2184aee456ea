#pragma once
// Loadout: the equipment a play-test battle is flown with, given as
// "PLANE,WING,LEVEL" — the plane's package id (PlanePackeging.csv, 1–4), the
// wing-man's (5–8) and the strengthening level (0–5) of all six positions of
// that plane. Applying it gives what a player who bought and strengthened
// that equipment has: owned and strengthened (stored in the save), and
// selected for this run. Nothing is paid.
#include <string>

namespace Zephra {

struct Loadout {
    int plane = 1;
    int wing = 8;
    int level = 0;
};

// False with a one-line reason on a malformed text (ids are checked against
// the tables by applyLoadout).
bool parseLoadout(const std::string& text, Loadout& out, std::string* error);
std::string loadoutText(const Loadout& loadout);

// Once the game's modules run (before the battle starts). False with the
// reason when a package id has no row.
bool applyLoadout(const Loadout& loadout, std::string* error);

} // namespace Zephra
