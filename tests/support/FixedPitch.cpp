#include "support/FixedPitch.h"

#include <QFont>
#include <QFontMetricsF>

namespace jqv::testing {

const QString kColumnSample =
    QString::fromUtf8("iIlW mM 0123456789 .,:;-/()*? \u00c4\u00e9\u00d6\u00fc\u00df");

::testing::AssertionResult AdvancesAlike(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    if (text.isEmpty()) return ::testing::AssertionFailure() << "no text to measure";
    const qreal first = metrics.horizontalAdvance(text.front());
    for (const QChar c : text) {
        const qreal advance = metrics.horizontalAdvance(c);
        if (qAbs(advance - first) > 0.01)
            return ::testing::AssertionFailure()
                   << "'" << QString(c).toStdString() << "' advances " << advance << " against "
                   << first << " in " << font.family().toStdString();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace jqv::testing
