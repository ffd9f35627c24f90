/*
 * Maps why a port could not be opened to the fault the user is told about. Any error not handled
 * below becomes other.
 */
#include "AdapterFailure.h"

AdapterFault FaultOfPort(platform::SerialError error, bool named) {
    using platform::SerialError;
    switch (error) {
    case SerialError::notFound:
        return named ? AdapterFault::notFound : AdapterFault::gone;
    case SerialError::accessDenied:
        return AdapterFault::noPermission;
    case SerialError::busy:
        return AdapterFault::inUse;
    case SerialError::gone:
        return AdapterFault::gone;
    default:
        return AdapterFault::other;
    }
}
