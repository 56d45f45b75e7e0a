// The console family's user-password hash in exact 32-bit arithmetic: FNV-1a over the password's first
// 16 characters (up to a NUL), padded with blanks, taken as eight 16-bit pairs, first character in the
// low byte. A code above 0xFF counts as "?", as the console's Latin-1 text has it.
import QtQuick
import VODaz

QtObject {
    id: root

    readonly property int blockSize: 16
    // Registered from C++ at run time, which the linter cannot see.
    // qmllint disable
    property QtObject calculatorObject: UInt32Calculator {
    }
    // qmllint enable
    // Exact 32-bit values: createInt, multiply, isEqual, destroyInt.
    readonly property var calculator: calculatorObject

    function characterCodes(password) {
        const codes = [];
        const text = password === undefined || password === null ? "" : String(password);
        let ended = false;
        for (let i = 0; i < blockSize; ++i) {
            let code = !ended && i < text.length ? text.charCodeAt(i) : 0;
            if (code === 0)
                ended = true;
            if (ended)
                code = 0x20;
            else if (code > 0xFF)
                code = 0x3F;
            codes.push(code);
        }
        return codes;
    }

    // The caller owns the result and destroys it with calculator.destroyInt.
    function encryptPassword(password) {
        const codes = characterCodes(password);
        const hash = calculator.createInt(0x811C, 0x9DC5);
        const prime = calculator.createInt(0x0100, 0x0193);
        for (let i = 0; i < blockSize; i += 2) {
            const pair = calculator.createInt(codes[i] | (codes[i + 1] << 8));
            hash.bitwiseXorAssign(pair);
            calculator.destroyInt(pair);
            hash.assignMove(calculator.multiply(hash, prime));
        }
        calculator.destroyInt(prime);
        return hash;
    }
}
