/*
 * Supplies the SMClick that BoxMachineBehavior makes once, drives and later deletes.
 */
#include "mass/BoxBehavior.h"

#include "mass/SMClick.h"

SMBoxBase* BoxBehavior::NewMachine() {
    return new SMClick(owner);
}
