import QtQuick
import QtQuick.Controls
import Marlevo

// Every part of the interface kit in its states, for the debug build and the kit's tests.
Rectangle {
    id: gallery
    color: AppTheme.pageBackground
    implicitWidth: 375
    implicitHeight: 812
    readonly property real contentHeight: content.height

    property bool consent: true
    property bool pushes: false
    property string payment: "cTypePaySBPElplat"

    component Section: AppText {
        width: parent ? parent.width : 0
        topPadding: 20 * AppScale.heightFactor
        bottomPadding: 8 * AppScale.heightFactor
        textStyle: AppTextStyle.body3Caps
        color: AppTheme.inactive
    }
    component Card: Rectangle {
        width: parent ? parent.width : 0
        height: inner.implicitHeight + 2 * 12 * AppScale.heightFactor
        radius: 8 * AppScale.radiusFactor
        color: AppTheme.white
        default property alias items: inner.data
        Column {
            id: inner
            x: 12 * AppScale.widthFactor
            y: 12 * AppScale.heightFactor
            width: parent.width - 2 * 12 * AppScale.widthFactor
            spacing: 8 * AppScale.heightFactor
        }
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            x: 16 * AppScale.widthFactor
            width: gallery.width - 2 * 16 * AppScale.widthFactor
            bottomPadding: 24 * AppScale.heightFactor

            PageAppBar {
                x: -16 * AppScale.widthFactor
                width: gallery.width
                title: qsTr("uikit_gallery.title")
            }

            Section { text: "TEXT STYLES" }
            Card {
                Repeater {
                    model: ["headline1Bold", "headline2Caps", "headline3Medium", "headline3Extra", "headline4Medium",
                            "body1Bold", "body1Regular", "body2Bold", "body2Caps", "body2Regular", "body2Light",
                            "body3Caps", "body3Regular", "body3Light"]
                    delegate: AppText {
                        required property string modelData
                        width: parent.width
                        text: modelData + " · Страхование"
                        textStyle: AppTextStyle[modelData]
                        maximumLineCount: 1
                        wrapMode: Text.NoWrap
                    }
                }
            }

            Section { text: "BUTTONS" }
            Card {
                AppLargeButton { text: "Оформить полис" }
                AppLargeButton { text: "Недоступно"; enabled: false }
                Row {
                    spacing: 8 * AppScale.widthFactor
                    AppLargeButton { text: "Выбрать"; buttonHeight: 32; fillWidth: false }
                    AppLargeButton { text: "Нет"; buttonHeight: 32; fillWidth: false; enabled: false }
                }
                AppBorderButton { text: "В России" }
                AppBorderButton { text: "Недоступно"; enabled: false }
                AppSmallButton {
                    text: "Текстовая кнопка"
                    textStyle: MainScreenTextStyles.smallButtonTextStyle
                    margin: AppEdgeInsets.symmetric({ vertical: 4 })
                }
            }
            HBox { gap: 8 }
            AppAuthButton { width: parent.width }

            Section { text: "TOP SNACK BARS" }
            Column {
                width: parent.width
                spacing: 8 * AppScale.heightFactor
                AppTopSnackBar { width: parent.width; title: "Не удалось загрузить данные" }
                AppTopSnackBar {
                    width: parent.width
                    background: AppTheme.warningLight; accent: AppTheme.warning; icon: Assets.icWarning
                    title: "Проверьте данные"; subtitle: "Дата рождения указана неверно"
                }
                AppTopSnackBar {
                    width: parent.width
                    background: AppTheme.successLight; accent: AppTheme.success; icon: Assets.icActive
                    title: "Готово"; subtitle: "Изменения сохранены"
                }
            }

            Section { text: "APP BARS" }
            Column {
                x: -16 * AppScale.widthFactor
                width: gallery.width
                spacing: 4 * AppScale.heightFactor
                PageAppBar { title: "Первая страница вкладки"; backArrow: true }
                PageAppBar { title: "Данные полиса"; backArrow: true; canGoBack: true }
                PageAppBar {
                    title: "Оплата"; backArrow: true; canGoBack: true; whiteContent: true
                    backgroundColor: AppTheme.brand
                    AppSvg { image: Assets.icInfo; color: AppTheme.white; boxWidth: 24; boxHeight: 24 }
                }
                LogoAppBar {}
            }

            Section { text: "TILES" }
            Column {
                width: parent.width
                spacing: 8 * AppScale.heightFactor
                AppListTile { leading: Assets.icShield; title: "Полис ОСАГО"; subtitle: "до 12.03.2027"; trailing: Assets.icForward }
                Rectangle {
                    width: parent.width
                    height: tiles.height
                    radius: 8 * AppScale.radiusFactor
                    color: AppTheme.white
                    Column {
                        id: tiles
                        width: parent.width
                        AppForwardTile { title: "Услуги"; leading: Assets.icDms; counter: 3 }
                        AppForwardTile { title: "Документы" }
                        AppSwitchTile {
                            x: 16 * AppScale.widthFactor; width: parent.width - 2 * 16 * AppScale.widthFactor; height: 56 * AppScale.heightFactor
                            label: "Уведомления"; value: gallery.pushes
                            onToggled: value => gallery.pushes = value
                        }
                        AppSwitchTile {
                            x: 16 * AppScale.widthFactor; width: parent.width - 2 * 16 * AppScale.widthFactor; height: 56 * AppScale.heightFactor
                            label: "Включено"; value: true
                            trailing: Component { AppSvg { image: Assets.icInfo; boxWidth: 18; boxHeight: 18 } }
                        }
                        AppCheckboxBox {
                            x: 16 * AppScale.widthFactor; width: parent.width - 2 * 16 * AppScale.widthFactor; height: 48 * AppScale.heightFactor
                            text: "Согласен с условиями"; checked: gallery.consent
                            onToggled: value => gallery.consent = value
                        }
                        AppCheckboxBox {
                            x: 16 * AppScale.widthFactor; width: parent.width - 2 * 16 * AppScale.widthFactor; height: 48 * AppScale.heightFactor
                            text: "Не отмечено"; checked: false
                        }
                    }
                }
                Rectangle {
                    width: parent.width
                    height: groups.height
                    radius: 8 * AppScale.radiusFactor
                    color: AppTheme.white
                    clip: true
                    Column {
                        id: groups
                        width: parent.width
                        AppExpansionTile {
                            title: "Открытая группа"; initiallyExpanded: true
                            AppText { width: parent.width; text: "Содержимое группы"; textStyle: AppTextStyle.body2Regular }
                        }
                        AppExpansionTile {
                            title: "Закрытая группа"
                            AppText { text: "Скрыто" }
                        }
                        AppExpansionTile { title: "Загрузка"; loading: true }
                    }
                }
            }

            Section { text: "PICKER AND DIALOGS" }
            Rectangle {
                width: parent.width
                height: picker.implicitHeight
                radius: 20 * AppScale.radiusFactor
                color: AppTheme.white
                AppItemPickerBottomSheet {
                    id: picker
                    width: parent.width
                    height: implicitHeight
                    title: "Способ оплаты"
                    model: Overlays.pickerRows(["СБП", "Карта онлайн", "Наличные"])
                    selectedIndex: 1
                    margin: AppEdgeInsets.symmetric({ horizontal: 8 })
                }
            }
            HBox { gap: 12 }
            Row {
                width: parent.width
                spacing: 8 * AppScale.widthFactor
                AppMaterialAlertDialog {
                    width: (parent.width - parent.spacing) / 2
                    title: "Справка"; text: "Пароль должен содержать не менее 8 символов."
                    actions: [{ text: "Понятно", value: true }]
                }
                AppCupertinoAlertDialog {
                    width: (parent.width - parent.spacing) / 2
                    title: "Справка"; text: "Пароль должен содержать не менее 8 символов."
                    actions: [{ text: "Отмена", value: false }, { text: "Удалить", value: true, destructive: true }]
                }
            }
            HBox { gap: 8 }
            Flow {
                width: parent.width
                spacing: 8 * AppScale.widthFactor
                AppLargeButton {
                    text: "Снекбар"; buttonHeight: 32; fillWidth: false
                    onClicked: Overlays.showError("Не удалось загрузить данные", "Проверьте подключение к сети")
                }
                AppLargeButton {
                    text: "Список"; buttonHeight: 32; fillWidth: false
                    onClicked: Overlays.showItemPicker({ title: "Способ оплаты", items: ["СБП", "Карта онлайн"], initialItem: "СБП" })
                }
                AppLargeButton {
                    text: "Справка"; buttonHeight: 32; fillWidth: false
                    onClicked: Overlays.showInfoDialog("Пароль должен содержать не менее 8 символов.", "Справка")
                }
            }

            Section { text: "LOADERS" }
            Card {
                Row {
                    spacing: 24 * AppScale.widthFactor
                    AppProgressIndicator {}
                    AppCircleProgressIndicator { size: 36; anchors.verticalCenter: parent.verticalCenter }
                    AppShimmer { width: 96 * AppScale.widthFactor; height: 48 * AppScale.heightFactor; radius: 6; anchors.verticalCenter: parent.verticalCenter }
                }
                AppSkeleton { height: 16 * AppScale.heightFactor }
                AppSkeleton { skeletonWidth: 160 * AppScale.widthFactor; height: 16 * AppScale.heightFactor }
            }
            HBox { gap: 8 }
            AppTileLoader { width: parent.width }

            Section { text: "FIELDS" }
            Card {
                PasswordTextField { width: parent.width }
                PasswordTextField { width: parent.width; initialText: "secret"; forcedValidation: true }
                PasswordTextField { width: parent.width; forcedValidation: true }
                AppSelectPayment { width: parent.width; paymentType: "cTypePaySBPElplat" }
                AppSelectPayment { width: parent.width; paymentType: "cTypePaySberbank" }
            }

            Section { text: "CARDS, CHIPS, ROWS" }
            Card {
                Row {
                    spacing: 8 * AppScale.widthFactor
                    AppChip { label: "Мужской"; selected: true; minWidth: 100 * AppScale.widthFactor }
                    AppChip { label: "Женский"; minWidth: 100 * AppScale.widthFactor }
                }
                AppFileCard { title: "Правила страхования путешественников"; subtitle: "622 кб" }
                AppFileCard { title: "Памятка" }
                AppBuildTextRow { leftText: "Стоматология"; rightText: "Лечение и профилактика заболеваний полости рта" }
                AppDivider { width: parent.width; dividerHeight: 8; color: AppTheme.separator }
                AppPersonalDataLabel {}
            }
            HBox { gap: 8 }
            AppOfferCard {
                width: parent.width
                image: Assets.mediumBgCard1
                title: "Путешествия"
                subtitle: "Полис за 5 минут"
            }
            HBox { gap: 8 }
            AppOfferCard { width: parent.width; loading: true }
            HBox { gap: 8 }
            AppSwipeToDelete {
                width: parent.width
                Component.onCompleted: swipe.open(SwipeDelegate.Right)
                Rectangle {
                    width: parent ? parent.width : 0
                    height: 64 * AppScale.heightFactor
                    color: AppTheme.white
                    radius: 8 * AppScale.radiusFactor
                    AppText { anchors.centerIn: parent; text: "Черновик ОСАГО" }
                }
            }

            Section { text: "ICONS" }
            Card {
                Flow {
                    width: parent.width
                    spacing: 6 * AppScale.widthFactor
                    Repeater {
                        model: {
                            const svgs = []
                            for (const p of Assets.allPaths())
                                if (p.endsWith(".svg")) svgs.push(p)
                            return svgs
                        }
                        delegate: Rectangle {
                            id: tile
                            required property string modelData
                            width: 30; height: 30; radius: 4
                            // White pictures and the logo show on the brand colour.
                            color: /white|logo/.test(modelData) ? AppTheme.brand : AppTheme.pageBackground
                            AppSvg { anchors.centerIn: parent; image: tile.modelData; boxWidth: 22; boxHeight: 22 }
                        }
                    }
                }
            }
        }
    }
}
