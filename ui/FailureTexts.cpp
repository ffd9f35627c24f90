/*
 * Maps a captured failure to the text or string-table id a command shows, by rethrowing it and
 * letting the catch clauses pick by class. Handlers are tried in order, so an earlier class wins
 * over a later base class of it. The adapter and servo functions return finished text and let any
 * unmatched failure leave them. The file functions return an id and map everything else to the
 * unknown-error text.
 */
#include "FailureTexts.h"

#include "device/Dovan.h"
#include "platform/File.h"
#include "res/ResourceIds.h"
#include "servo/CompatibilityError.h"
#include "ui/AdapterFailureText.h"
#include "ui/UserTexts.h"

std::string AdapterStartFailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Dovan::InitializeError&) {
        return UserString(res::IDS_NO_DRIVER);
    } catch (const Dovan::OpenError& e) {
        return AdapterFailureText(e.failures);
    } catch (const Dovan::ConnectionError&) {
        return UserString(res::IDS_NOT_CONNECTED);
    }
}

// The caller picks the texts for read and write errors; Connect passes its read text for both.
std::string ServoFailureText(std::exception_ptr failure, unsigned readErrorText,
                             unsigned writeErrorText) {
    try {
        std::rethrow_exception(failure);
    } catch (const CompatibilityError&) {
        return UserString(res::IDS_INCOMPATIBLE);
    } catch (const Dovan::OpenError& e) {
        return AdapterFailureText(e.failures);
    } catch (const Dovan::ReadError&) {
        return UserString(readErrorText);
    } catch (const Dovan::WriteError&) {
        return UserString(writeErrorText);
    } catch (const Dovan::ConnectionError&) {
        return UserString(res::IDS_NOT_WORKING);
    }
}

unsigned SaveFailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const platform::FileError& e) {
        // Only a full disk gets its own text; every other file cause reads as a failure to create.
        return e.cause() == platform::FileError::Cause::diskFull ? res::IDS_DISK_FULL
                                                                 : res::IDS_FILE_CREATE_ERROR;
    } catch (...) {
        return res::IDS_UNKNOWN_ERROR;
    }
}

unsigned OpenFailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const platform::FileError& e) {
        return e.cause() == platform::FileError::Cause::diskFull ? res::IDS_DISK_FULL
                                                                 : res::IDS_FILE_READ_ERROR;
    } catch (...) {
        return res::IDS_UNKNOWN_ERROR;
    }
}
