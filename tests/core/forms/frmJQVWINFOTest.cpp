#include "core/forms/frmJQVWINFO.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <memory>

#include "support/Screenshot.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

class frmJQVWINFOTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        main_ = std::make_unique<QWidget>();
        main_->setWindowTitle("main");
        main_->setGeometry(100, 200, 800, 600);
        main_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
    }
    void TearDown() override {
        delete box_.data();
        main_.reset();
        TestEnvironment::TearDown();
    }

    // Shows the box over the main window and waits until it has the focus.
    frmJQVWINFO& ShowBox() {
        box_ = frmJQVWINFO::ShowAbout(main_.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(box_.data()));
        return *box_;
    }

    // True once the box was closed and deleted.
    bool BoxUnloaded() {
        return QTest::qWaitFor([this] { return box_.isNull(); }, 1000);
    }

    std::unique_ptr<QWidget> main_;
    QPointer<frmJQVWINFO> box_;
};

TEST_F(frmJQVWINFOTest, ShowsTheCaptionAndTheLabels) {
    frmJQVWINFO& box = ShowBox();
    EXPECT_EQ(box.windowTitle(), "JQVWINFO - About the Velmora");
    EXPECT_EQ(box.Label[0]->text(), "Velmora");
    EXPECT_EQ(box.Label[1]->text(), "for Windows");
    EXPECT_EQ(box.Label[2]->text(), "Updated 15 December 2026");
    EXPECT_FALSE(box.Label[3]->text().isEmpty());
    EXPECT_TRUE(box.Label[0]->font().bold());
    EXPECT_EQ(box.Label[0]->font().pointSizeF(), 13.5);
    EXPECT_FALSE(box.Label[1]->font().bold());
    EXPECT_EQ(box.Label[1]->font().pointSizeF(), 13.5);
    EXPECT_EQ(box.Label[2]->font().pointSizeF(), 12.0);
    for (QLabel* label : box.Label)
        EXPECT_EQ(label->parentWidget(), box.Frame1) << label->text().toStdString();

    // Shown without waiting, at a fixed size, with neither minimise nor maximise.
    EXPECT_TRUE(box.isVisible());
    EXPECT_FALSE(box.isModal());
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    EXPECT_FALSE(box.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowMaximizeButtonHint);

    const QString path = testing::SaveScreenshot(box, "frmJQVWINFO");
    EXPECT_FALSE(path.isEmpty());
}

TEST_F(frmJQVWINFOTest, SitsBelowTheMainWindowsTopCentredOverIt) {
    // The box is 5400 x 2700 twips (360 x 180 pixels); 1075 twips are 71 whole pixels. Places
    // are the windows' outer corners, widths those inside the borders.
    struct Case {
        QPoint corner;
        QSize size;
        QPoint expected;
    } cases[] = {
        {{100, 200}, {800, 600}, {320, 271}},
        {{0, 0}, {360, 300}, {0, 71}},
        {{50, 40}, {300, 200}, {20, 111}},  // narrower than the box: it overhangs both sides
        {{0, 10}, {701, 700}, {170, 81}},   // an odd difference rounds down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.x());
        main_->resize(c.size);
        main_->move(c.corner);
        ASSERT_EQ(main_->frameGeometry().topLeft(), c.corner);
        frmJQVWINFO& box = ShowBox();
        EXPECT_EQ(box.size(), QSize(360, 180));
        EXPECT_EQ(box.frameGeometry().topLeft(), c.expected);
        EXPECT_NEAR(box.frameGeometry().center().x(), main_->frameGeometry().center().x(), 1);
        box.close();
        EXPECT_TRUE(BoxUnloaded());
    }
    // Centred over a main window that reaches past the screen, the box would too: it is kept
    // on the screen.
    main_->resize(1001, 700);
    main_->move(400, 10);
    frmJQVWINFO& box = ShowBox();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(box.frameGeometry())) << box.frameGeometry().x();
    EXPECT_EQ(box.frameGeometry().right(), screen.right());
    EXPECT_EQ(box.frameGeometry().top(), 81);
    box.close();
}

TEST_F(frmJQVWINFOTest, AClickOnTheFrameUnloadsTheBox) {
    // On the frame's own ground, and on a label inside it.
    for (bool onLabel : {false, true}) {
        SCOPED_TRACE(onLabel);
        frmJQVWINFO& box = ShowBox();
        QWidget* target = box.Frame1;
        QPoint where(4, 4);
        if (onLabel) where = box.Label[0]->geometry().center();
        QTest::mouseClick(target, Qt::LeftButton, {}, where);
        EXPECT_TRUE(BoxUnloaded());
    }
}

TEST_F(frmJQVWINFOTest, AClickOutsideTheFrameLeavesTheBoxUp) {
    frmJQVWINFO& box = ShowBox();
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(2, 2));
    // Runs what the click queued, the deletion a closing box asks for included.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(box_.isNull());
    EXPECT_TRUE(box.isVisible());
}

TEST_F(frmJQVWINFOTest, LosingTheFocusUnloadsTheBox) {
    ShowBox();
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    EXPECT_TRUE(BoxUnloaded());
}

}  // namespace
}  // namespace jqv
