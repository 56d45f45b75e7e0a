// A repeater whose rows come through a delegate model of its own, told of every new model value first. A
// repeater given another model value (a count, an array, another list object) lets go of its rows first,
// a row still being made among them, and only then hands the value to its delegate model, which finishes
// that row for a row that is gone: its roles read as undefined, row 0 of the new model asked for (out of
// range, or held twice) and rows held for ever. Told first, the delegate model drops the row under way.
// A row that goes, as in any view of a delegate model, reads its index as -1 once before it goes, its
// bindings evaluated again: a row must read nothing at index -1, or from a model already gone, that throws.
// The model is `rows` and the delegate `row` (an object declared inside is the row); the repeater's own
// `model` and `delegate` are this type's and are left alone.
import QtQuick
import QtQml.Models

Repeater {
    id: root

    // What the rows are made for: a count, an array or a list object, as a repeater's model.
    property var rows
    // What each row is made of.
    default property Component row

    // Whether two model values are one, as a repeater compares them: a repeater makes nothing anew for the
    // value it already shows, and a delegate model given it again would make every row anew. Values (arrays,
    // the lists of values of C++, records) are one when their entries are; objects, and lists of objects
    // (a list property reads as a new list each time), only when they are the same.
    function sameRows(a, b) {
        if (a === b)
            return true;
        if (a instanceof Array && b instanceof Array)
            return a.length === b.length && a.every((entry, i) => sameRows(entry, b[i]));
        if (!isRecord(a) || !isRecord(b))
            return false;
        const keys = Object.keys(a);
        return keys.length === Object.keys(b).length && keys.every(key => sameRows(a[key], b[key]));
    }
    function isRecord(value) {
        return typeof value === "object" && value !== null && Object.getPrototypeOf(value) === Object.prototype;
    }

    model: DelegateModel {
        id: rowModel
        delegate: root.row
    }

    // The delegate model holds the value it was given last, as a repeater holds its model.
    onRowsChanged: {
        if (!sameRows(rows, rowModel.model))
            rowModel.model = rows;
    }
}
