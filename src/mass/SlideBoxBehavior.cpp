#include "mass/SlideBoxBehavior.h"

#include "mass/SMSlideBox.h"
#include "objects/IDeserializer.h"

SMBoxBase* SlideBoxBehavior::NewMachine() {
    return new SMSlideBox(owner);
}

void SlideBoxBehavior::Serialize(IDeserializer& writer) {
    writer.WriteString("SlideBoxBehavior");
}
