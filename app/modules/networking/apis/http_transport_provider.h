#pragma once
// The one HTTP transport every ApiProvider sends through. Tests override it with a FakeHttpTransport:
//
//   container.overrideWithValue(httpTransportProvider, std::static_pointer_cast<platform::HttpTransport>(fake));

#include "platform/http_transport.h"
#include "platform/provider.h"
#include "platform/qt_http_transport.h"

#include <memory>

inline const Provider<platform::HttpTransport> httpTransportProvider{
    "httpTransportProvider",
    [](Ref&) -> std::shared_ptr<platform::HttpTransport> { return platform::QtHttpTransport::shared(); }};
