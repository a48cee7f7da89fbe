#include "platform/qt/QtIdleFlush.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include "platform/Channels.h"
#include "platform/RunTimeError.h"

namespace jqv {

void InstallIdleFlush() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr) return;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] {
        try {
            FlushHeldWrites();
        } catch (const RunTimeError&) {
            // The bytes stay held; the close of the file reports the failure.
        }
    });
}

}  // namespace jqv
