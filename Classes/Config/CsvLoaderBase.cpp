#include "Classes/Config/CsvLoaderBase.h"

namespace Zephra {

CCsvLoaderBase::~CCsvLoaderBase() = default;

bool CCsvLoaderBase::LoadConfig()
{
    return false;
}

} // namespace Zephra
