#include "Classes/Scene/GameScene.h"
