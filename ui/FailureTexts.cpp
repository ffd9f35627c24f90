#include "FailureTexts.h"

#include "device/Dovan.h"
#include "platform/File.h"
#include "res/ResourceIds.h"
#include "servo/CompatibilityError.h"

unsigned AdapterStartFailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Dovan::InitializeError&) {
        return res::IDS_NO_DRIVER;
    } catch (const Dovan::ConnectionError&) {
        return res::IDS_NOT_CONNECTED;
    }
}

unsigned ServoFailureText(std::exception_ptr failure, unsigned readErrorText,
                          unsigned writeErrorText) {
    try {
        std::rethrow_exception(failure);
    } catch (const CompatibilityError&) {
        return res::IDS_INCOMPATIBLE;
    } catch (const Dovan::OpenError&) {
        return res::IDS_NOT_CONNECTED;
    } catch (const Dovan::ReadError&) {
        return readErrorText;
    } catch (const Dovan::WriteError&) {
        return writeErrorText;
    } catch (const Dovan::ConnectionError&) {
        return res::IDS_NOT_WORKING;
    }
}

unsigned SaveFailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const platform::FileError& e) {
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
