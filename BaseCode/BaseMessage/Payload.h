#pragma once
// The payload carried by messages, notifications and processes: shared data of any
// type (an empty pointer is allowed). Receivers know the type from the id.
#include <memory>

using Payload = std::shared_ptr<void>;
