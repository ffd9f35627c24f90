// The application icon: its three images, the window's icons, and an icon drawn in PaintWindow.

#include "framework/Icon.h"
#include "framework/qt/IconResource.h"
#include "support/RecordingUi.h"
#include "support/TestDialogs.h"

#include <QIcon>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using framework::CDialog;
using framework::HICON;

// Each load of IDR_MAINFRAME gives the same handle, with images of 48, 32 and 16 pixels in 32-bit
// colour with alpha; an id with no icon gives nullptr.
TEST(IconTest, TheIconHasThreeImagesOf32BitsEach) {
    const HICON icon = framework::LoadIconW(res::IDR_MAINFRAME);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(framework::LoadIconW(res::IDR_MAINFRAME), icon) << "loaded once";
    EXPECT_EQ(icon->icon.availableSizes(),
              (QList<QSize>{QSize(48, 48), QSize(32, 32), QSize(16, 16)}));
    // Each size is sampled at two points: a transparent top-left corner and an opaque centre, such
    // as pixel 24,24 of the 48-pixel image.
    for (int size : {48, 32, 16}) {
        const QImage image = icon->icon.pixmap(size, size).toImage();
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(image.depth(), 32);
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the corners are transparent";
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << "the picture is opaque";
    }
    EXPECT_EQ(framework::LoadIconW(4711), nullptr);
}

TEST(IconTest, ALargeIconIs32PixelsSquare) {
    EXPECT_EQ(framework::GetSystemMetrics(framework::SM_CXICON), 32);
    EXPECT_EQ(framework::GetSystemMetrics(framework::SM_CYICON), 32);
    // A metric index other than the icon sizes answers 0.
    EXPECT_EQ(framework::GetSystemMetrics(0), 0);
}

// Paints the icon on an erased ground in the bottom right corner, where no control covers it.
class IconPainter : public NumbersDialog {
public:
    // The icon's top left sits its 32-pixel size plus 4 in from the client's right and bottom
    // edges: a client 300 wide puts x at 300 − 32 − 4 = 264.
    void PaintWindow() override {
        const framework::Rect client = GetClientRect();
        EraseBackground();
        x = client.Width() - framework::GetSystemMetrics(framework::SM_CXICON) - 4;
        y = client.Height() - framework::GetSystemMetrics(framework::SM_CYICON) - 4;
        // DrawIcon's result is kept so the test can tell the icon was painted at x and y.
        drawn = DrawIcon(x, y, icon);
    }

    HICON icon = framework::LoadIconW(res::IDR_MAINFRAME);
    bool drawn = false;
    int x = 0;
    int y = 0;
};

TEST(IconTest, PaintWindowDrawsTheIconWhereItIsAsked) {
    RecordingUi ui;
    IconPainter dialog;
    ui.script = [&](CDialog& d) {
        // No icon of either size was set before, so each SetIcon answers nullptr; afterwards the
        // big icon reads back and the window has an icon.
        EXPECT_EQ(d.SetIcon(dialog.icon, true), nullptr);
        EXPECT_EQ(d.SetIcon(dialog.icon, false), nullptr);
        EXPECT_EQ(d.GetIcon(true), dialog.icon);
        EXPECT_FALSE(d.GetSafeHwnd()->windowIcon().isNull());
        EXPECT_FALSE(d.IsIconic());

        // The child at the window's bottom-right pixel is the client widget that PaintWindow
        // paints, since no control covers that corner.
        QWidget* client =
            d.GetSafeHwnd()->childAt(d.GetSafeHwnd()->width() - 1, d.GetSafeHwnd()->height() - 1);
        ASSERT_NE(client, nullptr);
        const QImage painted = client->grab().toImage();
        ASSERT_TRUE(dialog.drawn);
        const QImage expected = dialog.icon->icon.pixmap(32, 32).toImage();
        int compared = 0;
        // Every fourth pixel of the 32-by-32 icon, 64 in all, is looked at, but only the fully
        // opaque ones are compared, since translucent pixels blend with the erased ground; more
        // than 20 must match.
        for (int dy = 0; dy < 32; dy += 4) {
            for (int dx = 0; dx < 32; dx += 4) {
                const QRgb want = expected.pixel(dx, dy);
                if (qAlpha(want) == 255) {
                    EXPECT_EQ(painted.pixel(dialog.x + dx, dialog.y + dy), want) << dx << "," << dy;
                    ++compared;
                }
            }
        }
        EXPECT_GT(compared, 20);
        d.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
    EXPECT_FALSE(dialog.DrawIcon(0, 0, dialog.icon)) << "no painting outside PaintWindow";
}

// The About box's template places the icon in a label sized to its 32-pixel image.
TEST(IconTest, TheAboutBoxShowsTheIcon) {
    RecordingUi ui;
    CDialog about(res::IDD_ABOUTBOX);
    ui.script = [&](CDialog& d) {
        bool shown = false;
        for (const QLabel* label : d.GetSafeHwnd()->findChildren<QLabel*>()) {
            if (!label->pixmap().isNull()) {
                EXPECT_EQ(label->pixmap().size(), QSize(32, 32));
                EXPECT_EQ(label->size(), QSize(32, 32));
                shown = true;
            }
        }
        EXPECT_TRUE(shown);
        d.EndDialog(framework::IDOK);
    };
    EXPECT_EQ(about.DoModal(), framework::IDOK);
}

} // namespace
