#pragma once
// HeapOptional<T>: an optional value kept on the heap, copied deeply and moved by pointer. Used
// for the large, rarely present parts of a record (the totals blocks of a daily report), so that
// the millions of records without them stay small. The interface is the part of std::optional
// that records use.

#include <memory>
#include <utility>

template <typename T>
class HeapOptional {
public:
    HeapOptional() = default;
    HeapOptional(const HeapOptional& other)
        : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    HeapOptional& operator=(const HeapOptional& other) {
        if (this != &other) {
            value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
        }
        return *this;
    }
    HeapOptional(HeapOptional&&) noexcept = default;
    HeapOptional& operator=(HeapOptional&&) noexcept = default;
    ~HeapOptional() = default;

    template <typename... Args>
    T& emplace(Args&&... args) {
        value_ = std::make_unique<T>(std::forward<Args>(args)...);
        return *value_;
    }
    void reset() { value_.reset(); }

    bool has_value() const { return value_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return value_.get(); }
    const T* operator->() const { return value_.get(); }

    // Equal when both are empty or both hold equal values, as for std::optional.
    bool operator==(const HeapOptional& other) const {
        return has_value() == other.has_value() && (!has_value() || *value_ == *other.value_);
    }
    bool operator!=(const HeapOptional& other) const { return !(*this == other); }

private:
    std::unique_ptr<T> value_;
};
