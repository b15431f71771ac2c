import QtQuick
import Marlevo

// A plain circular spinner of the given colour and size (pixels), stroke 4.
Item {
    id: root
    property color color: AppTheme.brand
    property real size: 36
    implicitWidth: size
    implicitHeight: size

    Canvas {
        anchors.fill: parent
        renderTarget: Canvas.Image
        onWidthChanged: requestPaint()
        property color strokeColor: root.color
        onStrokeColorChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.lineWidth = 4
            ctx.lineCap = "round"
            ctx.strokeStyle = strokeColor
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, Math.min(width, height) / 2 - 2, 0, Math.PI * 1.5, false)
            ctx.stroke()
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1100
            loops: Animation.Infinite
            running: root.visible
        }
    }
}
