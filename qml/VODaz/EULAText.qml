// The end-user licence agreement as one wrapped rich-text document; its links open in the desktop's
// default handler. The user sets font, colour and size.
import QtQuick

Text {
    id: root

    property string linkColour: ""
    // The agreement; line breaks in it are plain spaces of rich text.
    readonly property string agreement: `<h2>End-User Licence Agreement</h2>
<p>This agreement is between you and the makers of this application. By choosing Accept you agree to its
terms; if you do not agree, choose Decline and the application closes.</p>
<h3>1. Licence</h3>
<p>You may install and use the application on any computer you own or control, to operate, mirror and edit
mixing consoles that you are entitled to use. You may not sell, rent or lend the application, nor remove any
notice of ownership from it.</p>
<h3>2. Your consoles and your data</h3>
<p>The application changes settings of the consoles it connects to, and it reads and writes scenes, shows
and libraries. Keep copies of the shows you cannot afford to lose. The application sends no data anywhere
other than to the consoles you connect it to.</p>
<h3>3. Live use</h3>
<p>A network can fail at any time. Do not rely on the application as the only means of controlling a console
during a performance; the console's own surface stays in charge.</p>
<h3>4. No warranty</h3>
<p>The application is provided as it is, without warranty of any kind, to the extent the law allows. The
makers are not liable for any loss arising from its use, except where the law does not permit such a
limit.</p>
<h3>5. Open-source components</h3>
<p>The application uses open-source libraries under their own licences, whose texts come with it.</p>
<h3>6. Contact</h3>
<p>Questions about this agreement: <a href="mailto:licence@example.org">licence@example.org</a>, or the
terms online at <a href="https://example.org/terms">example.org/terms</a>.</p>`

    wrapMode: Text.Wrap
    textFormat: Text.RichText
    text: "\n" + (linkColour !== "" ? "<style>a { color: " + linkColour + "; }</style>" : "") + "\n" + agreement

    onLinkActivated: link => {
        if (!Qt.openUrlExternally(link))
            console.error("EULAText: could not open link", link);
    }
}
