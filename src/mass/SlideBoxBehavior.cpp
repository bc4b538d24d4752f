/*
 * Supplies the slide machine, built for the behavior's owner.
 */
#include "mass/SlideBoxBehavior.h"

#include "mass/SMSlideBox.h"

SMBoxBase* SlideBoxBehavior::NewMachine() {
    return new SMSlideBox(owner);
}
