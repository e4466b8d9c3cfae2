/*
 * Hands the loaded port name and baud rate to the receiver link, the default connecting step.
 */
#include "app/files/SettingsLoadSteps.h"

#include "app/core/ReceiverLink.h"

namespace korv {

void SettingsLoadSteps::connectReceiver(ReceiverLink& link, const QString& portName,
                                        int32_t baudRate) {
    link.connectPort(portName, static_cast<uint32_t>(baudRate));
}

} // namespace korv
