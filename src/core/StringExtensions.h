#pragma once
#include <string>
#include <vector>

class StringExtensions {
public:
    /// `self` cut at every occurrence of `separator`; empty pieces stay. An empty separator
    /// cuts nothing.
    static std::vector<std::string> Split(const std::string& self, const std::string& separator);
};
