/*
 * Hands the port name and baud rate to the receiver link, converting the rate to unsigned.
 */
#include "app/SettingsLoadSteps.h"

#include "app/ReceiverLink.h"

namespace korv {

void SettingsLoadSteps::connectReceiver(ReceiverLink& link, const QString& portName,
                                        int32_t baudRate) {
    link.connectPort(portName, static_cast<uint32_t>(baudRate));
}

} // namespace korv
