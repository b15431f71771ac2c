#pragma once
// Thrown by repositories when an answer has no body.

#include <exception>

class InvalidResponseException : public std::exception {
public:
    const char* what() const noexcept override { return "InvalidResponseException"; }
};
