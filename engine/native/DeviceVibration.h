// The device's vibration call: the game shakes the phone on a big clear. The desktop has no
// motor, so each call is counted and said in the device log ("Vibration - vibrate"), where a
// desktop player or developer sees it happen. Any thread.
#pragma once

namespace engine {

class DeviceVibration {
public:
    static constexpr const char* LOG_TAG = "Vibration";

    static void Vibrate();
    // Vibrations asked for in this run (for tests and logs).
    static int Count();
};

} // namespace engine
