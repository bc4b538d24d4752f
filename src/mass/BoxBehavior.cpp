#include "mass/BoxBehavior.h"

#include "mass/SMClick.h"
#include "objects/IDeserializer.h"

SMBoxBase* BoxBehavior::NewMachine() {
    return new SMClick(owner);
}

void BoxBehavior::Serialize(IDeserializer& writer) {
    writer.WriteString("BoxBehavior");
}
