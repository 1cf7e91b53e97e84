#include "engine/core/Manager.h"

namespace ov {

int Manager::startUp() {
    m_started = true;
    return 0;
}

void Manager::shutDown() {
    m_started = false;
}

}  // namespace ov
