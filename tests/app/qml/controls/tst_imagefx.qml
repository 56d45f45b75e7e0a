// ImageFX and the image provider "MVImageFX" as the runner's engine has them from the start-up's call:
// the URLs the screens build, and Image items that load them at their source size.
import QtQuick
import QtTest
import KXTest
import MVImageFX 1.0

KXTestCase {
    id: testCase
    name: "ImageFX"

    Component {
        id: imageComponent
        Image {
            sourceSize: Qt.size(256, 70)
        }
    }

    function init() {
        WarningCheck.failOnWarnings();
    }

    function test_urls_data() {
        return [{
                "tag": "radial control active",
                "url": ImageFX.colorOverlayVector("qrc:/RadialBalanceMeter", 0xdf, 0xdf, 0x00),
                "expected": "image://MVImageFX/OverlayFromRGBAVector(RadialBalanceMeter,223,223,0,255)"
            }, {
                "tag": "radial control idle",
                "url": ImageFX.colorOverlayVector("qrc:/RadialBalanceMeter", 0, 0, 0),
                "expected": "image://MVImageFX/OverlayFromRGBAVector(RadialBalanceMeter,0,0,0,255)"
            }, {
                "tag": "forced overlay of a colour",
                "url": ImageFX.colorOverlayVector(":/RadialBalanceMeter", Qt.rgba(1, 0, 0, 1), true),
                "expected": "image://MVImageFX/OverlayFromRGBAVector(RadialBalanceMeter,255,0,0,255,1)"
            }, {
                "tag": "desaturate",
                "url": ImageFX.desaturateVector("qrc:/RadialBalanceMeter"),
                "expected": "image://MVImageFX/DesaturateVector(RadialBalanceMeter)"
            }];
    }

    function test_urls(data) {
        compare(data.url, data.expected);
    }

    function test_imageLoads_data() {
        return test_urls_data();
    }

    function test_imageLoads(data) {
        const image = createTemporaryObject(imageComponent, testCase, {
                "source": data.url
            });
        verify(image);
        tryVerify(() => image.status !== Image.Loading && image.status !== Image.Null);
        compare(image.status, Image.Ready);
        compare(image.implicitWidth, 256);
        compare(image.implicitHeight, 70);
    }
}
