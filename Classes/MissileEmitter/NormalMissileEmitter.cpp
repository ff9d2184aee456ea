/*
 * Launches one missile per row, all from the same point.
 */
#include "Classes/MissileEmitter/NormalMissileEmitter.h"

namespace Zephra {

void NormalMissileEmitter::fire()
{
    for (const vbCfg& row : m_param.info->missiles) launch(row, ownerPosition());
}

} // namespace Zephra
