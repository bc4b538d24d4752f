/*
 * Keeps a list of field descriptions and walks it to read a block, write it, dump it as JSON or
 * add editor rows. The describing methods append a field and the modifiers change the one appended
 * last, so the order of the chained calls matters. Fields hold the addresses of values, not the
 * values, so the described object must outlive the list. Reading and writing go in the order of
 * description, while the dump and the rows go through Ordered. Reading, writing and rows also
 * descend into lists of records, where each record supplies a field list of its own.
 */
#include "objects/FieldList.h"

#include "editor/TweakWrappers.h"
#include "objects/Component.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "objects/ISerializer.h"
#include "objects/JsonWriter.h"
#include "objects/LinkedObject.h"
#include "objects/TextSerializer.h"

#include <algorithm>

// The common start of every describing method; what a kind needs beyond this is set on
// fields.back() afterwards. The dump key is kept as a bare pointer, so it must outlive the list,
// as a string literal does.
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
    return Pair(value.x, value.y, labelX, labelY, group, dumpKey);
}

// The two floats are held by separate addresses and need not be neighbours in memory or belong to
// a Vec2.
FieldList& FieldList::Pair(float& x, float& y, const std::string& labelX, const std::string& labelY,
                           const std::string& group, const char* dumpKey) {
    Add(Field::PairValue, &x, labelX, group, dumpKey);
    fields.back().valueY = &y;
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

// The word's client is kept apart from the client of Through, so a coded field can have both
// without one replacing the other.
FieldList& FieldList::Coded(int& value, WordReader read, WordMaker make, void* client,
                            const std::string& label, const std::string& group, const char* dumpKey) {
    Add(Field::CodedValue, &value, label, group, dumpKey);
    fields.back().readWord = read;
    fields.back().makeWord = make;
    fields.back().wordClient = client;
    return *this;
}

// With no label and no dump key the literal gets neither a row nor a dump entry; it exists only in
// the block.
FieldList& FieldList::Literal(const std::string& word) {
    Add(Field::LiteralWord, nullptr, "", "", nullptr);
    fields.back().word = word;
    return *this;
}

// The records are held by a shared pointer, so copies of the field share one description. Its
// callbacks run later, during a read, a write or the adding of rows, so whatever they capture must
// still exist then.
FieldList& FieldList::List(Records records) {
    Add(Field::RecordList, nullptr, "", "", nullptr);
    fields.back().records = std::make_shared<Records>(std::move(records));
    return *this;
}

FieldList& FieldList::Button(TweakBar::ButtonCallback press, void* client, const std::string& label,
                             const std::string& group) {
    Add(Field::ButtonRow, nullptr, label, group, nullptr).NotInFile();
    fields.back().press = press;
    fields.back().client = client;
    return *this;
}

// Uses the two labels for the group and its parent. An empty parent is the mark of Group: AddRow
// then collects the name to be placed with the others instead of placing it at once.
FieldList& FieldList::Place(const std::string& group, const std::string& parent) {
    Add(Field::GroupPlace, nullptr, "", "", nullptr).NotInFile();
    fields.back().labels[0] = group;
    fields.back().labels[1] = parent;
    return *this;
}

FieldList& FieldList::Group(const std::string& group) {
    return Place(group, "");
}

// Keeps the address of the link itself, not of the partner, so the dump shows whoever is linked at
// that moment. The const is cast away only to fit the field's pointer; the dump reads through it
// as const.
FieldList& FieldList::Partner(LinkedObject* const& partner, const char* dumpKey) {
    return Add(Field::PartnerLink, const_cast<LinkedObject**>(&partner), "", "", dumpKey).NotInFile();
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

// The pointers lead into the fields vector, so they hold only until a field is added.
std::vector<const FieldList::Field*> FieldList::Ordered(int Field::*place) const {
    std::vector<const Field*> order;
    for (const Field& f : fields)
        order.push_back(&f);
    std::stable_sort(order.begin(), order.end(), [place](const Field* a, const Field* b) {
        // Unplaced fields count as place 1048576, behind any smaller place, and the stable sort
        // keeps equals in field order. Fields A, B, C with places -1, 0, -1 come out as B, A, C.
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

// Replaces both axes at once: left at their defaults, the y callbacks become null and a pair's y
// row works on the value directly.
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

FieldList& FieldList::ReadOnly() {
    if (!fields.empty())
        fields.back().readOnly = true;
    return *this;
}

// --- the block -------------------------------------------------------------------------------

void FieldList::Read(ISerializer& reader) const {
    ReadFields(reader, nullptr);
}

// Only the first field that is in the block takes the word already read; the pointer is then
// cleared and the rest come from the reader. Fields outside the block are skipped first, so they
// never use the word up.
void FieldList::ReadFields(ISerializer& reader, const std::string* firstWord) const {
    for (const Field& f : fields) {
        if (!f.inFile)
            continue;
        if (firstWord) {
            TakeWord(f, *firstWord);
            firstWord = nullptr;
        } else {
            ReadField(f, reader);
        }
    }
}

void FieldList::ReadField(const Field& f, ISerializer& reader) const {
    switch (f.kind) {
    case Field::FloatValue:
        reader.ReadFloat(*static_cast<float*>(f.value));
        break;
    case Field::IntValue:
        reader.ReadInt(*static_cast<int*>(f.value));
        break;
    case Field::PairValue: {
        auto* x = static_cast<float*>(f.value);
        auto* y = static_cast<float*>(f.valueY);
        // Starts from the present values, so a component that ReadVec2 leaves alone keeps its
        // value.
        Vec2 v{*x, *y};
        reader.ReadVec2(v);
        *x = v.x;
        *y = v.y;
        break;
    }
    case Field::FlagValue: {
        auto* flag = static_cast<bool*>(f.value);
        // Seeded with the present flag for the same reason; any number other than 0 reads as true.
        int stored = *flag ? 1 : 0;
        reader.ReadInt(stored);
        *flag = stored != 0;
        break;
    }
    case Field::WordValue:
        reader.ReadString(*static_cast<std::string*>(f.value));
        break;
    case Field::RecordList:
        ReadRecords(*f.records, reader);
        break;
    // Coded words and literals arrive here. A literal uses up one word without comparing it, which
    // keeps the following fields in step.
    default: {
        std::string word;
        reader.ReadString(word);
        TakeWord(f, word);
        break;
    }
    }
}

// A field given its value by a word of the block.
void FieldList::TakeWord(const Field& f, const std::string& word) {
    switch (f.kind) {
    case Field::FloatValue:
        *static_cast<float*>(f.value) = TextSerializer::WordToFloat(word);
        break;
    case Field::IntValue:
        *static_cast<int*>(f.value) = TextSerializer::WordToInt(word);
        break;
    case Field::WordValue:
        *static_cast<std::string*>(f.value) = word;
        break;
    case Field::FlagValue:
        *static_cast<bool*>(f.value) = TextSerializer::WordToInt(word) != 0;
        break;
    case Field::CodedValue:
        f.readWord(word, f.wordClient);
        break;
    default: // a literal is passed over; a pair or a list does not open a record
        break;
    }
}

// With opener "Item" and end word "End", the input "x Item 4 End" passes over x, opens a record at
// Item, reads 4 into its first field and stops at End. Without an opener, "4 5 End" opens a record
// with 4, which is also its first value, and 5 goes to the second field.
void FieldList::ReadRecords(const Records& r, ISerializer& reader) {
    const bool counted = r.endWord.empty();
    // A counted list must have countRead set, since it is used here without a test.
    if (counted)
        reader.ReadInt(*r.countRead);
    // The count is looked up again on each turn, so a callback that changes it changes the loop.
    // In a counted list a word passed over still uses up a turn.
    for (int i = 0; !counted || (i < *r.countRead && !reader.AtEnd()); ++i) {
        std::string word;
        reader.ReadString(word);
        // Stored before the tests for the end, so after the list it may hold the end word or an
        // empty word.
        if (r.lastWord)
            *r.lastWord = word;
        // The empty word stops an uncounted list whose end word never comes; without this test the
        // loop would have no other sure way out.
        if (!counted && (word.empty() || word == r.endWord))
            return;
        if (r.wholeRecordsOnly && reader.AtEnd())
            return;
        if (!r.opener.empty() && word != r.opener)
            continue;
        // The index comes from open and need not match the loop's own counter; record and close
        // are both given this one.
        const int index = r.open(word);
        if (index < 0)
            continue;
        r.record(index).ReadFields(reader, r.opener.empty() ? &word : nullptr);
        if (r.close)
            r.close(index);
    }
}

// Read does not take the type name back, so it must have been read before Read is called.
void FieldList::Write(IDeserializer& writer, const std::string& typeName) const {
    writer.WriteString(typeName);
    WriteFields(writer);
}

void FieldList::WriteFields(IDeserializer& writer) const {
    for (const Field& f : fields)
        if (f.inFile)
            WriteField(f, writer);
}

void FieldList::WriteField(const Field& f, IDeserializer& writer) const {
    switch (f.kind) {
    case Field::FloatValue: {
        float v = *static_cast<const float*>(f.value);
        // An exact comparison: with WrittenAsZero(1) a value of 1 is written as 0 and 1.5 stays
        // 1.5. Reading does not turn the 0 back, and the dump shows the real value.
        writer.WriteFloat(f.hasZero && v == f.zero ? 0.0f : v);
        break;
    }
    case Field::IntValue:
        writer.WriteInt(*static_cast<const int*>(f.value));
        break;
    case Field::PairValue:
        writer.WriteVec2({*static_cast<const float*>(f.value), *static_cast<const float*>(f.valueY)});
        break;
    case Field::WordValue:
        writer.WriteString(*static_cast<const std::string*>(f.value));
        break;
    case Field::FlagValue:
        writer.WriteInt(*static_cast<const bool*>(f.value) ? 1 : 0);
        break;
    case Field::CodedValue:
        writer.WriteString(f.makeWord(f.wordClient));
        break;
    case Field::LiteralWord:
        writer.WriteString(f.word);
        break;
    case Field::RecordList:
        WriteRecords(*f.records, writer);
        break;
    default:
        break;
    }
}

// Mirrors ReadRecords. Without an opener, the first field's word opens the record when read back,
// so it must not be empty or equal to the end word, either of which would end the list.
void FieldList::WriteRecords(const Records& r, IDeserializer& writer) {
    const int n = r.count();
    if (r.endWord.empty())
        writer.WriteInt(n);
    for (int i = 0; i < n; ++i) {
        if (!r.opener.empty())
            writer.WriteString(r.opener);
        r.record(i).WriteFields(writer);
    }
    if (!r.endWord.empty())
        writer.WriteString(r.endWord);
}

// --- the dump --------------------------------------------------------------------------------

void FieldList::Dump(JsonWriter& w) const {
    for (const Field* f : Ordered(&Field::dumpPlace))
        if (f->dumpKey)
            DumpField(*f, w);
}

// The key is written first, so every branch has to follow it with exactly one value; kinds without
// a dump form give null.
void FieldList::DumpField(const Field& f, JsonWriter& w) const {
    w.Key(f.dumpKey);
    switch (f.kind) {
    case Field::FloatValue: {
        float v = *static_cast<const float*>(f.value);
        // The getter is handed a copy to overwrite, so the dump shows its result and the stored
        // value stays as it is.
        if (f.get[0])
            f.get[0](&v, f.client);
        w.Number(v);
        break;
    }
    case Field::IntValue:
    case Field::CodedValue: {
        int v = *static_cast<const int*>(f.value);
        if (f.get[0])
            f.get[0](&v, f.client);
        w.Int(v);
        break;
    }
    case Field::PairValue:
        w.Vec2(*static_cast<const float*>(f.value), *static_cast<const float*>(f.valueY));
        break;
    case Field::WordValue:
        w.String(*static_cast<const std::string*>(f.value));
        break;
    case Field::FlagValue:
        w.Bool(*static_cast<const bool*>(f.value));
        break;
    case Field::PartnerLink: {
        // A cast across from the link to the component side of the same object. It yields null for
        // an empty link or a partner that is not a component.
        const auto* other = dynamic_cast<const Component*>(*static_cast<LinkedObject* const*>(f.value));
        if (other && other->owner)
            w.Int(other->owner->id);
        else
            w.Null();
        break;
    }
    default:
        w.Null();
        break;
    }
}

// --- the rows --------------------------------------------------------------------------------

void FieldList::AddFloatRow(const Field& f, int axis, float* value, TweakBar* bar) const {
    // The callbacks are used only as a complete set; with a getter alone the row works on the
    // value itself.
    if (f.get[axis] && f.set[axis])
        AddFloatAccessor(f.get[axis], f.client, bar, f.labels[axis], f.set[axis], f.group);
    else
        AddFloat(bar, f.labels[axis], value, f.group, f.readOnly);
}

// Adds the rows of one field and notes its group in groups, once and in order of first appearance,
// for AddRowsInto to place later.
void FieldList::AddRow(const Field& f, TweakBar* bar, std::vector<std::string>& groups) const {
    if (f.kind == Field::GroupPlace) {
        if (!f.labels[1].empty())
            PlaceGroup(f.labels[0], f.labels[1], bar);
        else if (std::find(groups.begin(), groups.end(), f.labels[0]) == groups.end())
            groups.push_back(f.labels[0]);
        return;
    }
    // Each record's list adds its own rows here, and its groups join this list's when it has no
    // component group.
    if (f.kind == Field::RecordList) {
        for (int i = 0, n = f.records->count(); i < n; ++i)
            f.records->record(i).AddRowsInto(bar, groups);
        return;
    }
    // No label means no row. For a pair the x label decides for both axes.
    if (f.labels[0].empty())
        return;
    // The component group is left out because it would otherwise be placed inside itself.
    if (!f.group.empty() && f.group != componentGroup &&
        std::find(groups.begin(), groups.end(), f.group) == groups.end())
        groups.push_back(f.group);
    switch (f.kind) {
    case Field::FloatValue:
        AddFloatRow(f, 0, static_cast<float*>(f.value), bar);
        break;
    case Field::IntValue:
    case Field::CodedValue:
        if (f.get[0] && f.set[0])
            AddIntAccessor(f.get[0], f.client, bar, f.labels[0], f.set[0], f.group);
        else
            AddInt(bar, f.labels[0], static_cast<int*>(f.value), f.group, f.readOnly);
        break;
    case Field::PairValue:
        AddFloatRow(f, 0, static_cast<float*>(f.value), bar);
        AddFloatRow(f, 1, static_cast<float*>(f.valueY), bar);
        break;
    case Field::WordValue:
        AddString(bar, f.labels[0], static_cast<std::string*>(f.value), f.group);
        break;
    case Field::FlagValue:
        AddBool(bar, f.labels[0], static_cast<bool*>(f.value), f.group);
        break;
    case Field::ButtonRow:
        AddButton(f.press, bar, f.labels[0], f.client, f.group);
        break;
    default:
        break;
    }
}

// The outermost list has no holder, so group names handed up to this vector are dropped; without a
// component group only Place puts them anywhere.
void FieldList::AddRows(TweakBar* bar) const {
    std::vector<std::string> none;
    AddRowsInto(bar, none);
}

// For a transform the rows come first, then "Position", "Scale" and "Angle" are placed in
// "Transform", and last "Transform" in "Components".
void FieldList::AddRowsInto(TweakBar* bar, std::vector<std::string>& outerGroups) const {
    std::vector<std::string> groups;
    for (const Field* f : Ordered(&Field::rowPlace))
        AddRow(*f, bar, groups);
    // Without a component group nothing is placed here: the names go up to the holding list,
    // skipping those it already has, so records that share a group name add it once.
    if (componentGroup.empty()) {
        for (const std::string& group : groups)
            if (std::find(outerGroups.begin(), outerGroups.end(), group) == outerGroups.end())
                outerGroups.push_back(group);
        return;
    }
    for (const std::string& group : groups)
        PlaceGroup(group, componentGroup, bar);
    if (!parentGroup.empty())
        PlaceGroup(componentGroup, parentGroup, bar);
}
