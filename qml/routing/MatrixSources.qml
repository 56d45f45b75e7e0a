// The matrix-sources page: the send-details page over the sources of the selected matrix.
import QtQuick

SendsDetail {
    id: root

    sendOrSource: SendsDetail.Source
}
