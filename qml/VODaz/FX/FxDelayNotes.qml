// The note divisions of the tap delays, longest first: list index i holds note number 14 - i. Each row
// has its label, its type word, its picture and, for the rows that can be the longest note allowed, the
// picture shown when it is that limit.
import QtQuick

ListModel {
    ListElement {
        buttonText: "1 ."
        type: "onedot"
        image: "FXDelay_Frac15"
        maximage: "FXDelay_Frac15"
    }
    ListElement {
        buttonText: "1"
        type: "one"
        image: "FXDelay_Frac14"
        maximage: "FXDelay_Frac14_End"
    }
    ListElement {
        buttonText: "1/2 ."
        type: "halfdot"
        image: "FXDelay_Frac13"
        maximage: "FXDelay_Frac13_End"
    }
    ListElement {
        buttonText: "1 T"
        type: "onet"
        image: "FXDelay_Frac12"
        maximage: "FXDelay_Frac12_End"
    }
    ListElement {
        buttonText: "1/2"
        type: "half"
        image: "FXDelay_Frac11"
        maximage: "FXDelay_Frac11_End"
    }
    ListElement {
        buttonText: "1/4 ."
        type: "quarterdot"
        image: "FXDelay_Frac10"
        maximage: "FXDelay_Frac10_End"
    }
    ListElement {
        buttonText: "1/2 T"
        type: "halft"
        image: "FXDelay_Frac9"
        maximage: "FXDelay_Frac9_End"
    }
    ListElement {
        buttonText: "1/4"
        type: "quarter"
        image: "FXDelay_Frac8"
        maximage: "FXDelay_Frac8_End"
    }
    ListElement {
        buttonText: "1/8 ."
        type: "eigthdot"
        image: "FXDelay_Frac7"
        maximage: ""
    }
    ListElement {
        buttonText: "1/4 T"
        type: "quartert"
        image: "FXDelay_Frac6"
        maximage: ""
    }
    ListElement {
        buttonText: "1/8"
        type: "eigth"
        image: "FXDelay_Frac5"
        maximage: ""
    }
    ListElement {
        buttonText: "1/16 ."
        type: "sixteenthdot"
        image: "FXDelay_Frac4"
        maximage: ""
    }
    ListElement {
        buttonText: "1/8 T"
        type: "eigtht"
        image: "FXDelay_Frac3"
        maximage: ""
    }
    ListElement {
        buttonText: "1/16"
        type: "sixteenth"
        image: "FXDelay_Frac2"
        maximage: ""
    }
    ListElement {
        buttonText: "1/16 T"
        type: "sixteentht"
        image: "FXDelay_Frac1"
        maximage: ""
    }
}
