// The licence text: what precedes the agreement with and without a link colour, that a link reaches the
// desktop's URL handler, and that a narrow width wraps it taller.
import QtQuick
import QtTest
import VODaz
import KXTest

KXTestCase {
    id: testCase
    name: "EULAText"
    width: 800
    height: 600
    visible: true
    when: windowShown

    Component {
        id: textComponent
        EULAText {
            width: 600
            color: "white"
            font.pixelSize: 20
        }
    }

    function init() {
        WarningCheck.failOnWarnings();
        UrlCatcher.clear();
    }

    function test_prefix_data() {
        return [{
                "tag": "no colour",
                "colour": "",
                "prefix": "\n\n"
            }, {
                "tag": "deepskyblue",
                "colour": "deepskyblue",
                "prefix": "\n<style>a { color: deepskyblue; }</style>\n"
            },];
    }
    function test_prefix(data) {
        const text = createTemporaryObject(textComponent, testCase, {
                "linkColour": data.colour
            });
        compare(text.text.slice(0, data.prefix.length), data.prefix);
        verify(text.text.length > data.prefix.length + 200);
        verify(text.text.indexOf("<style>", data.prefix.length) < 0);
        compare(text.textFormat, Text.RichText);
        compare(text.wrapMode, Text.Wrap);
    }

    // Changing the colour rebuilds the text at once.
    function test_colourChangeRebuilds() {
        const text = createTemporaryObject(textComponent, testCase);
        text.linkColour = "#ff8800";
        verify(text.text.startsWith("\n<style>a { color: #ff8800; }</style>\n"));
    }

    function test_linkOpensThroughUrlHandler_data() {
        return [{
                "tag": "https",
                "url": "https://example.org/terms"
            }, {
                "tag": "mailto",
                "url": "mailto:licence@example.org"
            }];
    }
    function test_linkOpensThroughUrlHandler(data) {
        const text = createTemporaryObject(textComponent, testCase);
        text.linkActivated(data.url);
        compare(UrlCatcher.urls(), [data.url]);
    }

    function test_narrowWidthWrapsTaller() {
        const text = createTemporaryObject(textComponent, testCase);
        const wide = text.contentHeight;
        text.width = 200;
        verify(text.contentHeight > 1.5 * wide, `${text.contentHeight} vs ${wide}`);
    }
}
