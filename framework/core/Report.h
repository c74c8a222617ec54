// A screen's figures as the report command prints them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace keno {

struct ReportField;

// One value of a screen's figures as `report` prints them. Plain members, not a variant:
// a variant would need the list and object types complete here.
struct ReportValue {
    using Array = std::vector<ReportValue>;
    using Object = std::vector<ReportField>;
    enum class Kind { Null, Bool, Int, Double, String, Array, Object };

    // Defined below, where ReportField is complete: every constructor may have to destroy
    // the members it made.
    ReportValue();  // null
    ReportValue(bool v);
    ReportValue(int v);
    ReportValue(double v);
    ReportValue(std::string v);
    ReportValue(const char* v);
    ReportValue(Array v);
    ReportValue(Object v);

    Kind kind = Kind::Null;
    bool boolean = false;
    int integer = 0;
    double real = 0;
    std::string text;
    Array items;
    Object fields;
};

struct ReportField {
    std::string key;
    ReportValue value;
};

inline ReportValue::ReportValue() = default;
inline ReportValue::ReportValue(bool v) : kind(Kind::Bool), boolean(v) {}
inline ReportValue::ReportValue(int v) : kind(Kind::Int), integer(v) {}
inline ReportValue::ReportValue(double v) : kind(Kind::Double), real(v) {}
inline ReportValue::ReportValue(std::string v) : kind(Kind::String), text(std::move(v)) {}
inline ReportValue::ReportValue(const char* v) : kind(Kind::String), text(v) {}
inline ReportValue::ReportValue(Array v) : kind(Kind::Array), items(std::move(v)) {}
inline ReportValue::ReportValue(Object v) : kind(Kind::Object), fields(std::move(v)) {}

// The figures of one screen: named values, each key once (a later Set replaces it).
class Report {
  public:
    Report& Set(std::string key, ReportValue value) {
        for (ReportField& field : fields_) {
            if (field.key == key) {
                field.value = std::move(value);
                return *this;
            }
        }
        fields_.push_back({std::move(key), std::move(value)});
        return *this;
    }
    const ReportValue::Object& Fields() const { return fields_; }
    ReportValue AsValue() const { return ReportValue(fields_); }

  private:
    ReportValue::Object fields_;
};

template <typename Range>
ReportValue::Array IntArray(const Range& values) {
    ReportValue::Array array;
    for (const auto& v : values) {
        array.emplace_back(static_cast<int>(v));
    }
    return array;
}

// The entries 1..70 of a table indexed by number (entry 0 left out).
template <typename Value>
ReportValue::Array PerNumber(const std::array<Value, 71>& table) {
    ReportValue::Array array;
    for (std::size_t n = 1; n < table.size(); ++n) {
        array.emplace_back(table[n]);
    }
    return array;
}

// The bars of a chart over the numbers: each bar's number and top.
template <typename Bars>
ReportValue::Array BarTops(const Bars& bars) {
    ReportValue::Array array;
    for (const auto& bar : bars) {
        array.push_back(ReportValue::Object{{"number", bar.number}, {"top", bar.top}});
    }
    return array;
}

}  // namespace keno
