#pragma once

#include <QString>
#include <cstdint>

// Status values of calls between a host and an in-process server library.
// They keep the HRESULT numbers of the published COM contract, so that a
// host written against that contract reads them without a table of its own.
namespace platform::com {

using HResult = std::int32_t;

constexpr HResult status(std::uint32_t value) { return static_cast<HResult>(value); }

inline constexpr HResult kOk = 0;
inline constexpr HResult kFalse = 1;
inline constexpr HResult kNoInterface = status(0x80004002);         // E_NOINTERFACE
inline constexpr HResult kPointer = status(0x80004003);             // E_POINTER
inline constexpr HResult kFail = status(0x80004005);                // E_FAIL
inline constexpr HResult kOutOfMemory = status(0x8007000E);         // E_OUTOFMEMORY
inline constexpr HResult kException = status(0x80020009);           // DISP_E_EXCEPTION
inline constexpr HResult kNoAggregation = status(0x80040110);       // CLASS_E_NOAGGREGATION
inline constexpr HResult kClassNotAvailable = status(0x80040111);   // CLASS_E_CLASSNOTAVAILABLE
inline constexpr HResult kReadRegistry = status(0x80040150);        // REGDB_E_READREGDB
inline constexpr HResult kClassNotRegistered = status(0x80040154);  // REGDB_E_CLASSNOTREG
inline constexpr HResult kSelfRegClass = status(0x80040201);        // SELFREG_E_CLASS
inline constexpr HResult kInvalidClassString = status(0x800401F3);  // CO_E_CLASSSTRING
inline constexpr HResult kDllNotFound = status(0x800401F8);         // CO_E_DLLNOTFOUND

constexpr bool succeeded(HResult result) { return result >= 0; }

// "0x80040111" and the like, for messages.
QString statusText(HResult result);

}  // namespace platform::com
