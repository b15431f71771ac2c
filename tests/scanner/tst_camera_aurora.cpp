// The camera adapter's own rules: the state map, lens directions from ids, the picture answer,
// quarter turns and the viewfinder box.

#include "libs/camera_aurora/camera_aurora.h"
#include "libs/camera_aurora/camera_exception.h"

#include <QtTest>

// Registering these types lets them serve as QTest data columns, which travel as QVariant.
Q_DECLARE_METATYPE(CameraLensDirection)
Q_DECLARE_METATYPE(CameraState)

using namespace CameraViewfinderGeometry;

namespace {
// Builds a 1280x720 state with texture 3 by default; the sizing rows override the texture or the
// width to reach the empty cases.
CameraState state(const QString& id, int mount, int display, double w = 1280, double h = 720, qint64 texture = 3) {
    CameraState s;
    s.id = id;
    s.mountAngle = mount;
    s.rotationDisplay = display;
    s.width = w;
    s.height = h;
    s.textureId = texture;
    return s;
}
} // namespace

class TestCameraAurora : public QObject {
    Q_OBJECT
private slots:
    void stateFromMap_data() {
        QTest::addColumn<QVariantMap>("map");
        QTest::addColumn<CameraState>("expected");
        QTest::addColumn<QString>("text");
        // An empty map gives the default state; its text shows that the default textureId is -1
        // and that id and error are empty.
        QTest::newRow("empty") << QVariantMap() << CameraState{}
                               << "{id: , textureId: -1, width: 0, height: 0, mountAngle: 0, rotationDisplay: 0, error: }";
        // The height 720.5 survives as a fraction, so size fields are read as doubles rather than
        // whole numbers.
        QTest::newRow("full") << QVariantMap{{"id", "cam:rear"}, {"textureId", 5}, {"width", 1280}, {"height", 720.5},
                                             {"mountAngle", 90}, {"rotationDisplay", 270}, {"error", "busy"}}
                              << CameraState{"cam:rear", 5, 1280, 720.5, 90, 270, "busy"}
                              << "{id: cam:rear, textureId: 5, width: 1280, height: 720.5, mountAngle: 90, rotationDisplay: 270, error: busy}";
    }
    void stateFromMap() {
        QFETCH(QVariantMap, map);
        QFETCH(CameraState, expected);
        QFETCH(QString, text);
        const CameraState s = CameraState::fromMap(map);
        QCOMPARE(s, expected);
        QCOMPARE(s.text(), text);
        // hasError follows the error text alone: it is true exactly when that text is not empty.
        QCOMPARE(s.hasError(), !expected.error.isEmpty());
    }

    void lensDirection_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<CameraLensDirection>("lens");
        // The rows read the direction from the second colon-separated part. Any "rear" there means
        // back, "front" means front, and anything else is external. "rear" in the first or third
        // part does not count.
        QTest::newRow("rear") << "primary:rear" << CameraLensDirection::back;
        QTest::newRow("rear inside") << "0:main-rear-wide" << CameraLensDirection::back;
        QTest::newRow("front") << "1:front" << CameraLensDirection::front;
        QTest::newRow("other") << "2:usb" << CameraLensDirection::external;
        QTest::newRow("rear only in first part") << "rear:usb" << CameraLensDirection::external;
        QTest::newRow("third part ignored") << "3:usb:rear" << CameraLensDirection::external;
    }
    void lensDirection() {
        QFETCH(QString, id);
        QFETCH(CameraLensDirection, lens);
        QCOMPARE(CameraAurora::lensDirectionOf(id), lens);
    }

    // Each map in the answer becomes a description with its id, its lens direction and its mount
    // angle, in list order.
    void availableCameras() {
        const QVariantList answer{QVariantMap{{"id", "0:rear"}, {"mountAngle", 90}}, QVariantMap{{"id", "1:front"}, {"mountAngle", 270}}};
        const auto cams = CameraAurora::availableCameras(answer);
        QCOMPARE(cams.size(), 2);
        QCOMPARE(cams[0], (CameraDescription{"0:rear", CameraLensDirection::back, 90}));
        QCOMPARE(cams[1], (CameraDescription{"1:front", CameraLensDirection::front, 270}));
        // An answer that is not a list yields no cameras instead of an error, while an id with no
        // second part makes the whole call throw.
        QVERIFY(CameraAurora::availableCameras(QVariant()).isEmpty());
        QVERIFY_THROWS_EXCEPTION(CameraException, CameraAurora::availableCameras(QVariantList{QVariantMap{{"id", "norear"}}}));
    }

    // A base64 string decodes to the raw picture bytes.
    void decodePicture() {
        QCOMPARE(CameraAurora::decodePicture(QString::fromLatin1(QByteArray("jpeg!").toBase64())), QByteArray("jpeg!"));
        try {
            CameraAurora::decodePicture(QStringLiteral(""));
            QFAIL("no error");
        } catch (const CameraException& e) {
            // An empty string fails with this fixed code and message, and a value that is not a
            // string also throws.
            QCOMPARE(e.code(), QStringLiteral("nv12"));
            QCOMPARE(e.description(), QStringLiteral("Empty image data!"));
        }
        QVERIFY_THROWS_EXCEPTION(CameraException, CameraAurora::decodePicture(QVariant()));
    }

    // Halves round away from zero: 202.5 becomes 203 and -2.5 becomes -3.
    void rounding() {
        QCOMPARE(CameraAurora::roundSize(202.5), 203);
        QCOMPARE(CameraAurora::roundSize(202.49), 202);
        QCOMPARE(CameraAurora::roundSize(-2.5), -3);
    }

    void quarterTurns_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("mount");
        QTest::addColumn<int>("display");
        QTest::addColumn<int>("turns");
        // The rear rows match (mount - display) / 90, so 90/0 gives 1 and 0/90 gives -1. The front
        // rows match (mount + display) / 90, so 270/90 gives 4. A mount of 45 is expected to give
        // 3.
        QTest::newRow("rear 90/0") << "0:rear" << 90 << 0 << 1;
        QTest::newRow("front 270/90") << "1:front" << 270 << 90 << 4;
        QTest::newRow("rear 270/90") << "0:rear" << 270 << 90 << 2;
        QTest::newRow("rear 0/90 negative") << "0:rear" << 0 << 90 << -1;
        QTest::newRow("front 180/180") << "1:front" << 180 << 180 << 4;
        QTest::newRow("rear 180/180") << "0:rear" << 180 << 180 << 0;
        QTest::newRow("odd angle is three") << "0:rear" << 45 << 0 << 3;
    }
    void quarterTurns() {
        QFETCH(QString, id);
        QFETCH(int, mount);
        QFETCH(int, display);
        QFETCH(int, turns);
        QCOMPARE(CameraViewfinderGeometry::quarterTurns(state(id, mount, display)), turns);
    }

    void sizing_data() {
        QTest::addColumn<CameraState>("s");
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<QSizeF>("box");
        // With one turn, or with minus one, the 1280:720 aspect is fitted into the space. It is
        // limited by the width in 360x640 (360 x 360*720/1280 = 202.5) and by the height in
        // 2000x640. With no turn the box fills the space.
        QTest::newRow("one turn portrait") << state("0:rear", 90, 0) << 360.0 << 640.0 << QSizeF(360, 202.5);
        QTest::newRow("one turn wide space") << state("0:rear", 90, 0) << 2000.0 << 640.0 << QSizeF(640 * 1280.0 / 720, 640);
        QTest::newRow("no turn") << state("0:rear", 0, 0) << 360.0 << 640.0 << QSizeF(360, 640);
        QTest::newRow("negative odd turn") << state("0:rear", 0, 90) << 360.0 << 640.0 << QSizeF(360, 202.5);
        // A missing texture (-1) or a zero width gives an empty size instead of a box.
        QTest::newRow("no texture") << state("0:rear", 90, 0, 1280, 720, -1) << 360.0 << 640.0 << QSizeF();
        QTest::newRow("zero width") << state("0:rear", 90, 0, 0, 720) << 360.0 << 640.0 << QSizeF();
    }
    void sizing() {
        QFETCH(CameraState, s);
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(QSizeF, box);
        const QSizeF got = boxSize(s, w, h);
        // Shifting both sides by 1 keeps qFuzzyCompare usable when the expected value is 0 or the
        // empty size's -1.
        QVERIFY2(qFuzzyCompare(got.width() + 1, box.width() + 1) && qFuzzyCompare(got.height() + 1, box.height() + 1),
                 qPrintable(QStringLiteral("%1x%2").arg(got.width()).arg(got.height())));
    }

    void errorStateShowsNoFrame() {
        CameraState s = state("0:rear", 90, 0);
        s.error = QStringLiteral("busy");
        // An error hides the frame even though the texture and the size are valid.
        QVERIFY(!showsFrame(s));
        QVERIFY(showsFrame(state("0:rear", 90, 0)));
    }
};

// Nothing here needs a window, so no GUI application is created.
QTEST_GUILESS_MAIN(TestCameraAurora)
#include "tst_camera_aurora.moc"
