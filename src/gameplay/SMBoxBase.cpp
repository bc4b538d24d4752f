/*
 * Hands the machine's name to the state machine base; the push fields start cleared.
 */
#include "gameplay/SMBoxBase.h"

SMBoxBase::SMBoxBase(const std::string& machineName) : StateMachine<GameObject>(machineName) {}
