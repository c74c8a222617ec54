#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace keno {

struct ReportField;

// One value of a screen's figures as `report` prints them: null, a truth value, a whole
// number, a real number, a text, a list or an object. Standard C++, so that each screen
// can state its figures; the command line writes them out as JSON.
struct ReportValue {
    using Array = std::vector<ReportValue>;
    using Object = std::vector<ReportField>;

    ReportValue() = default;  // null
    ReportValue(bool v) : value(v) {}
    ReportValue(int v) : value(v) {}
    ReportValue(double v) : value(v) {}
    ReportValue(std::string v) : value(std::move(v)) {}
    ReportValue(const char* v) : value(std::string(v)) {}
    ReportValue(Array v) : value(std::move(v)) {}
    ReportValue(Object v) : value(std::move(v)) {}

    std::variant<std::nullptr_t, bool, int, double, std::string, Array, Object> value = nullptr;
};

struct ReportField {
    std::string key;
    ReportValue value;
};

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
