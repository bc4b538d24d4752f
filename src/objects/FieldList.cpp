#include "objects/FieldList.h"

#include "editor/TweakWrappers.h"
#include "objects/IDeserializer.h"
#include "objects/ISerializer.h"
#include "objects/JsonWriter.h"

#include <algorithm>

FieldList& FieldList::Add(Field::Kind kind, void* value, const std::string& label, const std::string& group,
                          const char* dumpKey) {
    Field f;
    f.kind = kind;
    f.value = value;
    f.labels[0] = label;
    f.group = group;
    f.dumpKey = dumpKey;
    fields.push_back(std::move(f));
    return *this;
}

FieldList& FieldList::Float(float& value, const std::string& label, const std::string& group,
                            const char* dumpKey) {
    return Add(Field::FloatValue, &value, label, group, dumpKey);
}

FieldList& FieldList::Int(int& value, const std::string& label, const std::string& group,
                          const char* dumpKey) {
    return Add(Field::IntValue, &value, label, group, dumpKey);
}

FieldList& FieldList::Pair(Vec2& value, const std::string& labelX, const std::string& labelY,
                           const std::string& group, const char* dumpKey) {
    Add(Field::PairValue, &value, labelX, group, dumpKey);
    fields.back().labels[1] = labelY;
    return *this;
}

FieldList& FieldList::Word(std::string& value, const std::string& label, const std::string& group,
                           const char* dumpKey) {
    return Add(Field::WordValue, &value, label, group, dumpKey);
}

FieldList& FieldList::Flag(bool& value, const std::string& label, const std::string& group,
                           const char* dumpKey) {
    return Add(Field::FlagValue, &value, label, group, dumpKey);
}

FieldList& FieldList::RowAt(int place) {
    if (!fields.empty())
        fields.back().rowPlace = place;
    return *this;
}

FieldList& FieldList::DumpAt(int place) {
    if (!fields.empty())
        fields.back().dumpPlace = place;
    return *this;
}

std::vector<const FieldList::Field*> FieldList::Ordered(int Field::*place) const {
    std::vector<const Field*> order;
    for (const Field& f : fields)
        order.push_back(&f);
    std::stable_sort(order.begin(), order.end(), [place](const Field* a, const Field* b) {
        int pa = a->*place < 0 ? 1 << 20 : a->*place, pb = b->*place < 0 ? 1 << 20 : b->*place;
        return pa < pb;
    });
    return order;
}

FieldList& FieldList::NotInFile() {
    if (!fields.empty())
        fields.back().inFile = false;
    return *this;
}

FieldList& FieldList::Through(TweakBar::GetCallback get, TweakBar::SetCallback set, void* client,
                              TweakBar::GetCallback getY, TweakBar::SetCallback setY) {
    if (fields.empty())
        return *this;
    Field& f = fields.back();
    f.get[0] = get;
    f.set[0] = set;
    f.get[1] = getY;
    f.set[1] = setY;
    f.client = client;
    return *this;
}

FieldList& FieldList::WrittenAsZero(float value) {
    if (!fields.empty()) {
        fields.back().hasZero = true;
        fields.back().zero = value;
    }
    return *this;
}

void FieldList::Read(ISerializer& reader) const {
    for (const Field& f : fields) {
        if (!f.inFile)
            continue;
        switch (f.kind) {
        case Field::FloatValue:
            reader.ReadFloat(*static_cast<float*>(f.value));
            break;
        case Field::IntValue:
            reader.ReadInt(*static_cast<int*>(f.value));
            break;
        case Field::PairValue:
            reader.ReadVec2(*static_cast<Vec2*>(f.value));
            break;
        case Field::WordValue:
            reader.ReadString(*static_cast<std::string*>(f.value));
            break;
        case Field::FlagValue: {
            auto* flag = static_cast<bool*>(f.value);
            int stored = *flag ? 1 : 0;
            reader.ReadInt(stored);
            *flag = stored != 0;
            break;
        }
        }
    }
}

void FieldList::Write(IDeserializer& writer, const std::string& typeName) const {
    writer.WriteString(typeName);
    for (const Field& f : fields) {
        if (!f.inFile)
            continue;
        switch (f.kind) {
        case Field::FloatValue: {
            float v = *static_cast<const float*>(f.value);
            writer.WriteFloat(f.hasZero && v == f.zero ? 0.0f : v);
            break;
        }
        case Field::IntValue:
            writer.WriteInt(*static_cast<const int*>(f.value));
            break;
        case Field::PairValue:
            writer.WriteVec2(*static_cast<const Vec2*>(f.value));
            break;
        case Field::WordValue:
            writer.WriteString(*static_cast<const std::string*>(f.value));
            break;
        case Field::FlagValue:
            writer.WriteInt(*static_cast<const bool*>(f.value) ? 1 : 0);
            break;
        }
    }
}

void FieldList::Dump(JsonWriter& w) const {
    for (const Field* f : Ordered(&Field::dumpPlace))
        if (f->dumpKey)
            DumpField(*f, w);
}

void FieldList::DumpField(const Field& f, JsonWriter& w) const {
    w.Key(f.dumpKey);
    switch (f.kind) {
    case Field::FloatValue:
        w.Number(*static_cast<const float*>(f.value));
        break;
    case Field::IntValue:
        w.Int(*static_cast<const int*>(f.value));
        break;
    case Field::PairValue: {
        const auto* v = static_cast<const Vec2*>(f.value);
        w.Vec2(v->x, v->y);
        break;
    }
    case Field::WordValue:
        w.String(*static_cast<const std::string*>(f.value));
        break;
    case Field::FlagValue:
        w.Bool(*static_cast<const bool*>(f.value));
        break;
    }
}

void FieldList::AddFloatRow(const Field& f, int axis, float* value, TweakBar* bar) const {
    if (f.get[axis] && f.set[axis])
        AddFloatAccessor(f.get[axis], f.client, bar, f.labels[axis], f.set[axis], f.group);
    else
        AddFloat(bar, f.labels[axis], value, f.group);
}

void FieldList::AddRow(const Field& f, TweakBar* bar) const {
    switch (f.kind) {
    case Field::FloatValue:
        AddFloatRow(f, 0, static_cast<float*>(f.value), bar);
        break;
    case Field::IntValue:
        if (f.get[0] && f.set[0])
            AddIntAccessor(f.get[0], f.client, bar, f.labels[0], f.set[0], f.group);
        else
            AddInt(bar, f.labels[0], static_cast<int*>(f.value), f.group);
        break;
    case Field::PairValue:
        AddFloatRow(f, 0, &static_cast<Vec2*>(f.value)->x, bar);
        AddFloatRow(f, 1, &static_cast<Vec2*>(f.value)->y, bar);
        break;
    case Field::WordValue:
        AddString(bar, f.labels[0], static_cast<std::string*>(f.value), f.group);
        break;
    case Field::FlagValue:
        AddBool(bar, f.labels[0], static_cast<bool*>(f.value), f.group);
        break;
    }
}

void FieldList::AddRows(TweakBar* bar) const {
    std::vector<std::string> groups;
    for (const Field* f : Ordered(&Field::rowPlace)) {
        if (f->labels[0].empty())
            continue;
        if (!f->group.empty() && std::find(groups.begin(), groups.end(), f->group) == groups.end())
            groups.push_back(f->group);
        AddRow(*f, bar);
    }
    if (componentGroup.empty())
        return;
    for (const std::string& group : groups)
        PlaceGroup(group, componentGroup, bar);
    if (inComponents)
        PlaceGroup(componentGroup, "Components", bar);
}
