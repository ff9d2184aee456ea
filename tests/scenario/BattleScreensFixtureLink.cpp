// The battle-screen fixture, built into this test program too.
#include "game/battle-screens/BattleScreensFixture.cpp"
