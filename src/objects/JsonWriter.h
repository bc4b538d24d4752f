#pragma once
#include <sstream>
#include <string>
#include <vector>

// A small streaming JSON writer for the simulator's dump and trace. Keys and values
// are written in call order; commas are placed automatically.
class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(const std::string& key);
    void String(const std::string& value);
    void Number(double value);
    void Int(long long value);
    void Bool(bool value);
    void Null();
    void Vec2(float x, float y);
    std::string Str() const { return out.str(); }

private:
    void Separate();
    std::ostringstream out;
    std::vector<bool> first; // per open container: nothing written yet
    bool afterKey = false;
};
