#pragma once
// What every reader of a design file's parts checks of a value before it
// takes it: there, of its type, within its range, no key it does not know.
// `fail(key, problem)` must throw.

#include "LayoutCsv.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace core {

class JsonChecks {
public:
    using Json = nlohmann::ordered_json;
    using Fail = std::function<void(const std::string&, const std::string&)>;

    explicit JsonChecks(const Fail& fail) : fail_(fail) {}

    const Json& Member(const Json& parent, std::string_view name, const std::string& path) const
    {
        const auto it = parent.find(name);
        if (it == parent.end())
            fail_(path, "falta");
        return *it;
    }

    const Json& Array(const Json& parent, std::string_view name, const std::string& path) const
    {
        const Json& value = Member(parent, name, path);
        if (!value.is_array())
            fail_(path, "debe ser una lista");
        return value;
    }

    double Number(const Json& parent, std::string_view name, const std::string& path, double low,
                  double high = kLayoutFarthest) const
    {
        const Json& value = Member(parent, name, path);
        if (!value.is_number() || !(value.get<double>() >= low && value.get<double>() <= high))
            fail_(path, "debe ser un número entre " + std::to_string(static_cast<long long>(low)) + " y " +
                            std::to_string(static_cast<long long>(high)));
        return value.get<double>();
    }

    double Positive(const Json& parent, std::string_view name, const std::string& path) const
    {
        const double value = Number(parent, name, path, 0);
        if (!(value > 0))
            fail_(path, "debe ser mayor que 0");
        return value;
    }

    int Whole(const Json& parent, std::string_view name, const std::string& path, int low, int high) const
    {
        const Json& value = Member(parent, name, path);
        if (!value.is_number_integer() || value.get<long long>() < low || value.get<long long>() > high)
            fail_(path, "debe ser un número entero entre " + std::to_string(low) + " y " + std::to_string(high));
        return static_cast<int>(value.get<long long>());
    }

    bool Bool(const Json& parent, std::string_view name, const std::string& path) const
    {
        const Json& value = Member(parent, name, path);
        if (!value.is_boolean())
            fail_(path, "debe ser true o false");
        return value.get<bool>();
    }

    std::string Text(const Json& parent, std::string_view name, const std::string& path) const
    {
        const Json& value = Member(parent, name, path);
        if (!value.is_string() || value.get<std::string>().size() > 200)
            fail_(path, "debe ser un texto de hasta 200 bytes");
        return value.get<std::string>();
    }

    void CheckObject(const Json& value, const std::string& path, std::initializer_list<std::string_view> keys) const
    {
        if (!value.is_object())
            fail_(path, "debe ser un objeto");
        for (const auto& [key, ignored] : value.items()) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                fail_(path + "." + key, "clave desconocida");
        }
    }

    [[noreturn]] void Refuse(const std::string& path, const std::string& problem) const
    {
        fail_(path, problem);
        throw std::logic_error("fail must throw");
    }

protected:
    const Fail& fail_;
};

}  // namespace core
