// pylo-probe --json's output read as a script reads it, with a JSON parser (nlohmann's): the one
// object on standard output, its keys and the types of their values, for every build of the command.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>

#include "far_network.h"

namespace pylo::test {

// Standard output as one JSON object on one line; a null value, and a failure, when it is not.
inline nlohmann::json ParseProbeJson(std::string output)
{
    if (output.ends_with("\r\n")) output.erase(output.size() - 2, 1);  // Windows' text mode
    EXPECT_TRUE(output.ends_with("}\n") && output.find('\n') == output.size() - 1) << "not one line: " << output;
    try {
        const nlohmann::json object = nlohmann::json::parse(output);
        EXPECT_TRUE(object.is_object()) << output;
        return object;
    } catch (const nlohmann::json::exception& e) {
        ADD_FAILURE() << e.what() << " in: " << output;
        return nullptr;
    }
}

inline std::set<std::string> JsonKeys(const nlohmann::json& object)
{
    std::set<std::string> keys;
    if (object.is_object())
        for (const auto& [key, value] : object.items()) keys.insert(key);
    return keys;
}

// The keys and value types that the manual page says a script may rely on.
inline void ExpectProbeJsonShape(const nlohmann::json& object, const std::string& label)
{
    const bool unresolved = object.value("error", nlohmann::json()) == "unresolved";
    const std::set<std::string> keys =
        unresolved ? std::set<std::string>{"host",   "proxy",    "port",  "result", "status", "error",
                                           "detail", "attempts", "cause", "local",  "network"}
                   : std::set<std::string>{"host",  "proxy",    "port",  "address", "result", "status",
                                           "error", "attempts", "cause", "local",   "network"};
    EXPECT_EQ(JsonKeys(object), keys) << label;
    EXPECT_TRUE(object["host"].is_string()) << label;
    EXPECT_TRUE(object["proxy"].is_string()) << label;
    EXPECT_TRUE(object["port"].is_number_integer()) << label;
    if (unresolved) {
        EXPECT_TRUE(object["detail"].is_string()) << label;
    } else {
        EXPECT_TRUE(object["address"].is_string()) << label;
        EXPECT_TRUE(object["error"].is_null()) << label;
    }
    EXPECT_TRUE(object["result"].is_number_integer()) << label;
    EXPECT_TRUE(object["status"].is_number_integer()) << label;
    ASSERT_TRUE(object["attempts"].is_array()) << label;
    for (const auto& attempt : object["attempts"]) {
        const std::set<std::string> attemptKeys = {"connected", "connect_ms", "error", "status", "exchange_ms"};
        EXPECT_EQ(JsonKeys(attempt), attemptKeys) << label;
        EXPECT_TRUE(attempt["connected"].is_boolean()) << label;
        EXPECT_TRUE(attempt["connect_ms"].is_number()) << label;
        EXPECT_TRUE(attempt["error"].is_null() || attempt["error"].is_string()) << label;
        EXPECT_TRUE(attempt["status"].is_number_integer()) << label;
        const bool connected = attempt["connected"] == true;
        EXPECT_TRUE(connected ? attempt["exchange_ms"].is_number() : attempt["exchange_ms"].is_null()) << label;
    }
    const std::set<std::string> causes = {"answered", "no-network",   "no-route",   "filtered", "unreachable",
                                          "refused",  "server-error", "unresolved", "unknown"};
    EXPECT_TRUE(object["cause"].is_string() && causes.contains(object["cause"].get<std::string>()))
        << label << ": " << object["cause"];
    const nlohmann::json& local = object["local"];
    if (unresolved) {
        EXPECT_TRUE(local.is_null()) << label;
    }
    if (local.is_object()) {
        EXPECT_EQ(JsonKeys(local), (std::set<std::string>{"address", "interface"})) << label;
        EXPECT_TRUE(local["address"].is_string() || local["address"].is_null()) << label;
        EXPECT_TRUE(local["interface"].is_string() || local["interface"].is_null()) << label;
    } else {
        EXPECT_TRUE(local.is_null()) << label;
    }
    const nlohmann::json& network = object["network"];
    EXPECT_EQ(JsonKeys(network), (std::set<std::string>{"default_route", "interfaces"})) << label;
    EXPECT_TRUE(network["default_route"].is_boolean() || network["default_route"].is_null()) << label;
    EXPECT_TRUE(network["interfaces"].is_array() || network["interfaces"].is_null()) << label;
    if (network["interfaces"].is_array())
        for (const auto& interface : network["interfaces"]) {
            EXPECT_EQ(JsonKeys(interface), (std::set<std::string>{"name", "addresses"})) << label;
            EXPECT_TRUE(interface["name"].is_string()) << label;
            ASSERT_TRUE(interface["addresses"].is_array()) << label;
            for (const auto& address : interface["addresses"])
                EXPECT_TRUE(address.is_string() && address.get<std::string>().find('/') != std::string::npos)
                    << label << ": " << address;
        }
}

// The record's network lists the interface the test gave this computer (FarNetwork), with both
// its addresses and their prefixes, and never loopback.
inline void ExpectTheFarInterface(const nlohmann::json& network, const std::string& label)
{
    ASSERT_TRUE(network["interfaces"].is_array()) << label;
    bool found = false;
    for (const nlohmann::json& interface : network["interfaces"]) {
        EXPECT_NE(interface["name"], "lo") << label;
        if (interface["name"] != FarNetwork::kInterface) continue;
        found = true;
        const nlohmann::json& addresses = interface["addresses"];
        for (const char* address : {FarNetwork::kAddressWithPrefix, FarNetwork::kAddress6WithPrefix})
            EXPECT_NE(std::find(addresses.begin(), addresses.end(), address), addresses.end())
                << label << ": " << addresses;
    }
    EXPECT_TRUE(found) << label << ": " << network;
}

}  // namespace pylo::test
