// The shared game fixture, built into this test program too.
#include "game/startup/GameFixture.cpp"
