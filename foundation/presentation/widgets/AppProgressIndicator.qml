import QtQuick
import Marlevo

// The app's spinner: a gradient arc (white to the brand red, with a 54 degree gap) turning once
// a second around the loader picture, which stays still. The arc is drawn once and turned.
Item {
    id: root
    readonly property real side: 72 * AppScale.radiusFactor
    implicitWidth: side
    implicitHeight: side

    Canvas {
        id: arc
        anchors.centerIn: parent
        width: root.side
        height: root.side
        renderTarget: Canvas.Image
        onWidthChanged: requestPaint()

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const stroke = 6 * AppScale.radiusFactor
            const cx = width / 2, cy = height / 2
            const radius = Math.min(width, height) / 2 - stroke / 2
            // Sweep gradient from white (angle 4.488) to the brand red (angle 10.996), repeated.
            const g0 = 4.487989505128276, g1 = 10.995574287564276
            const start = -1.2566370614359172, sweep = 5.340707511102648
            const steps = 90
            ctx.lineWidth = stroke
            for (let i = 0; i < steps; ++i) {
                const a0 = start + sweep * i / steps
                const a1 = start + sweep * (i + 1) / steps
                let mid = (a0 + a1) / 2
                while (mid < g0) mid += 2 * Math.PI
                let t = ((mid - g0) / (g1 - g0)) % 1
                // From white to the brand colour along the arc.
                const c = Qt.tint(AppTheme.white, Qt.rgba(AppTheme.brand.r, AppTheme.brand.g, AppTheme.brand.b, t))
                ctx.strokeStyle = c
                ctx.lineCap = (i === 0 || i === steps - 1) ? "round" : "butt"
                ctx.beginPath()
                // Segments overlap slightly so that no seam shows between them.
                ctx.arc(cx, cy, radius, a0, i === steps - 1 ? a1 : a1 + 0.01, false)
                ctx.stroke()
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.visible
        }
    }

    AppSvg {
        anchors.centerIn: parent
        image: Assets.icCenterLoader
        boxHeight: root.side / 2
    }
}
